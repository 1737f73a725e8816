/*
 * Timeline behaviour is checked here: loops, delays, callbacks, killing, pausing, handles,
 * lifetimes and update types. Many tests animate one float on a component through a getter and a
 * setter, then step the frame loop and compare the float with the time passed. The handle returned
 * by the manager sets options and controls the tween, while the manager keeps the running tweens
 * and drops those that end or lose their owner. Destroy takes effect at the end of a frame and
 * DestroyImmediate at once, and the lifetime tests depend on that difference.
 */
#include "engine/tween/tween_manager.h"

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

// A component that owns a value the tweens write, as game components do.
class Gauge : public Component {
 public:
  float value = 0;
};

class TimelineTest : public TweenTest {
 protected:
  // Runs the gauge from its current value to 1. From 0 with the default duration, the value equals
  // the seconds played within a forward loop. Options chained later replace those set here, such
  // as the ease.
  Tween Linear01(float duration = 1) {
    return tweens
        .To(
            gauge, [this] { return gauge.value; }, [this](float v) { gauge.value = v; }, 1.0f, duration)
        .SetEase(Ease::Linear);
  }
  // Must stay before gauge, whose initialiser uses it.
  GameObject& object = scene.CreateObject("gauge");
  Gauge& gauge = object.AddComponent<Gauge>();
};

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<std::pair<double, float>> samples;  // value after so many seconds in all
  float final;
  friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class LoopTableTest : public TimelineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTableTest, ValuesAcrossLoops) {
  const LoopCase& c = GetParam();
  int steps = 0, completes = 0;
  Tween t =
      Linear01().SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  double now = 0;
  for (auto [at, expected] : c.samples) {
    Play(at - now);
    now = at;
    EXPECT_NEAR(gauge.value, expected, 1e-5f) << c.name << " at " << at << " s";
  }
  // Plays on to one second past the last loop. With 3 loops and samples up to 2.5 s that is
  // another 1.5 s, which also shows that an ended tween fires nothing more.
  Play(c.loops + 1 - now);
  EXPECT_NEAR(gauge.value, c.final, 1e-5f);
  // The last loop counts as a step too, besides the completion.
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

// Restart and Yoyo part in the second loop: at 1.25 s a restarted loop is at 0.25, while a yoyo
// loop is on its way back from 1, at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTableTest,
    ::testing::Values(
        LoopCase{
            "Restart3", 3, LoopType::Restart, {{0.5, 0.5f}, {1.25, 0.25f}, {1.75, 0.75f}, {2.5, 0.5f}}, 1},
        LoopCase{"Yoyo3", 3, LoopType::Yoyo, {{0.5, 0.5f}, {1.25, 0.75f}, {1.75, 0.25f}, {2.5, 0.5f}}, 1},
        // An even number of yoyo loops ends where it began.
        LoopCase{"Yoyo2", 2, LoopType::Yoyo, {{0.75, 0.75f}, {1.0, 1.0f}, {1.5, 0.5f}}, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TimelineTest, YoyoBackHalfReplaysTheCurveInReverse) {
  // InCirc is lopsided, so it tells a reversed curve from one eased afresh on the way back: the
  // first gives about 0.34 at this point, the second about 0.97.
  Linear01().SetEase(Ease::InCirc).SetLoops(2, LoopType::Yoyo);
  Play(1.25);  // a quarter of the way back: the curve's value at 0.75
  EXPECT_NEAR(gauge.value, EaseValue(Ease::InCirc, 0.75f), 1e-5f);
}

TEST_F(TimelineTest, EndlessLoopsKeepGoing) {
  int steps = 0;
  Tween t = Linear01().SetLoops(-1).OnStepComplete([&] { ++steps; });
  // 100 loops are done and the next is half played.
  Play(100.5);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(steps, 100);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-4f);
  EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TimelineTest, OneLongFrameCrossesSeveralLoops) {
  int steps = 0;
  Linear01().SetLoops(5, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // The loops crossed within one frame must report their steps one by one, not as a single step.
  loop.Frame(3.5f);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-5f);  // halfway back on the fourth loop
}

TEST_F(TimelineTest, LongStallOverTinyLoopsKeepsTheYoyoInStep) {
  // A loop of 0.01 s magnifies an error in the time a hundredfold, hence the wider tolerances.
  Linear01(0.01f).SetLoops(-1, LoopType::Yoyo);
  loop.Frame(10.005f);  // 1000 and a half loops: forward, halfway
  EXPECT_NEAR(gauge.value, 0.5f, 1e-2f);
  loop.Frame(0.01f);  // and halfway back
  EXPECT_NEAR(gauge.value, 0.5f, 1e-2f);
  // Halfway reads 0.5 in both directions, so only this step shows the direction: three quarters of
  // the way back is 0.25, where a forward loop would read 0.75.
  loop.Frame(0.0025f);
  EXPECT_NEAR(gauge.value, 0.25f, 1e-2f);
}

TEST_F(TimelineTest, DelayWaitsBeforeTheStartValueIsTaken) {
  gauge.value = 0;
  Linear01().SetDelay(1);
  Play(0.5);
  gauge.value = 0.5f;  // moved by someone else during the wait
  Play(0.5);
  EXPECT_FLOAT_EQ(gauge.value, 0.5f);
  // Half of the way from 0.5 to 1 is 0.75. A start taken when the tween was made would give 0.5
  // here.
  Play(0.5);
  EXPECT_NEAR(gauge.value, 0.75f, 1e-5f);
}

TEST_F(TimelineTest, CallbacksRunInOrderEachFrame) {
  std::vector<std::string> log;
  Linear01(0.5f)
      .SetLoops(2)
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); });
  // Four frames cover two loops of 0.5 s. In the second frame the step comes before the update, as
  // the next loop has already begun; in the last one the update comes first, then the step, then
  // the completion.
  Play(1.0);
  // One update a frame, after the frame's value; the second frame ends a loop and starts the next.
  EXPECT_EQ(log,
            (std::vector<std::string>{"update", "step", "update", "update", "update", "step", "complete"}));
}

TEST_F(TimelineTest, KillWithoutCompleteRunsNoCallback) {
  int calls = 0;
  Tween t = Linear01().OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Play(0.5);
  // The two frames already played have counted as updates, so the count starts again before the
  // kill.
  calls = 0;
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Play(1);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(gauge.value, 0.5f, 1e-5f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TimelineTest, KillWithCompleteJumpsToTheEnd) {
  int completes = 0;
  Tween t = Linear01().SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Play(0.25);
  // The jump goes to the end of the whole timeline, not of the current loop. The third yoyo loop
  // runs forward, so that end is 1; with two loops it would be 0.
  t.Kill(true);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(gauge.value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TimelineTest, KillWithCompleteEndsTheCurrentLoopOfAnEndlessTween) {
  int completes = 0;
  Tween t = Linear01().SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Play(1.25);
  // An endless tween has no last loop to jump to, so the one now playing is finished instead. At
  // 1.25 s that is the second, which runs backward.
  t.Kill(true);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(gauge.value, 0.0f);  // the end of a backward loop
}

TEST_F(TimelineTest, KillWithCompleteFromItsOwnCallbackFinishesAfterTheFrame) {
  int completes = 0;
  Tween t = Linear01();
  // The callback uses the handle by reference, so the handle is stored first and the callback
  // added afterwards. The kill arrives while the tween is being updated, and the completion must
  // still run exactly once by the time the frame returns.
  t.OnUpdate([&] { t.Kill(true); }).OnComplete([&] { ++completes; });
  Play(0.25);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(gauge.value, 1.0f);
}

TEST_F(TimelineTest, CompletionThatKillsEverythingIsSafe) {
  int completes = 0;
  Tween t = Linear01().OnComplete([&] {
    ++completes;
    tweens.KillAll();
  });
  // Gives KillAll a second tween to remove, besides the one whose completion is running.
  Linear01();
  t.Kill(true);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
  Play(1);
}

TEST_F(TimelineTest, PauseHoldsAndPlayResumes) {
  Tween t = Linear01();
  Play(0.25);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Twice the tween's length passes without moving it. A paused tween stays active and keeps its
  // place.
  Play(2);
  EXPECT_NEAR(gauge.value, 0.25f, 1e-5f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Play(0.5);
  EXPECT_NEAR(gauge.value, 0.75f, 1e-5f);
  // Elapsed time leaves out the pause: 0.25 + 0.5.
  EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-5f);
}

TEST_F(TimelineTest, HandlesOutliveTheirTweens) {
  Tween t = Linear01(0.25f);
  Tween empty;
  Play(1);
  // Calls on an ended tween or on an empty handle do nothing.
  t.SetLoops(3).OnComplete([] { FAIL(); }).Pause().Kill(true);
  // The setters return a handle even when there is no tween behind it, so a chain can go on.
  empty.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TimelineTest, TweenMadeInACallbackStartsNextFrame) {
  float second = 0;
  Linear01(0.25f).OnComplete([&] {
    tweens
        .To(
            gauge, [&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
  });
  Play(0.25);
  EXPECT_FLOAT_EQ(second, 0.0f);
  // The frame that made the tween did not advance it, so this is its first: a quarter of one
  // second.
  Play(0.25);
  EXPECT_NEAR(second, 0.25f, 1e-5f);
}

// --- Lifetimes -------------------------------------------------------------------------------

TEST_F(TimelineTest, DestroyedTargetEndsTheTweenSilently) {
  GameObject& box = scene.CreateObject("box");
  // Counts updates and completions together, so a completion fired by the destruction would show
  // up as one call too many.
  int calls = 0;
  Tween t = tweens.MoveX(box.transform(), 10, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Play(0.25);
  ASSERT_EQ(calls, 1);
  scene.Destroy(box);  // at the end of this frame, after the tweens ran
  Play(0.25);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(t.IsActive());
  // Longer than the tween had left, so a survivor would have updated and completed by now.
  Play(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TimelineTest, ObjectDestroyedByItsOwnCompletionTakesItsOtherTweens) {
  GameObject& key = scene.CreateObject("key");
  int spins = 0;
  Tween spin = tweens.Rotate(key.transform(), {0, 360, 0}, 1, RotateMode::WorldAxisAdd)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1)
                   .OnUpdate([&] { ++spins; });
  tweens.MoveY(key.transform(), 2, 0.5f).SetRelative().OnComplete([&] { scene.Destroy(key); });
  Play(0.5);
  // Taken after the frame in which the key was destroyed, since the spin may still run within that
  // frame.
  int seen = spins;
  Play(1);
  EXPECT_EQ(spins, seen);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0);
  EXPECT_EQ(scene.objectCount(), 1u);  // the gauge
}

TEST_F(TimelineTest, TargetDestroyedByAnotherTweensCallbackIsNotTouched) {
  GameObject& box = scene.CreateObject("box");
  bool later = false;
  // The first tween's callback destroys the box before the second one's turn in the same frame.
  Linear01(0.25f).OnComplete([&] { scene.DestroyImmediate(box); });
  // Still under way when the box goes, so the manager has to notice the loss between two tweens of
  // the same frame, not only between frames.
  Tween t = tweens.MoveX(box.transform(), 10, 1).OnUpdate([&] { later = true; });
  Play(0.25);
  EXPECT_FALSE(later);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TimelineTest, ValueTweenDiesWithItsOwner) {
  int writes = 0, completes = 0;
  tweens
      .To(
          gauge, [this] { return gauge.value; }, [&](float v) { gauge.value = v, ++writes; }, 1.0f, 1.0f)
      .OnComplete([&] { ++completes; });
  Play(0.5);
  // Only the component is destroyed, not its object: a value tween is tied to the component it was
  // made with.
  scene.Destroy(gauge);
  Play(0.25);  // still alive while the tweens run; gone at the end of the frame
  // The tween still wrote during the last frame, at 0.75 s of its 1 s, so the count starts again
  // here.
  writes = 0;
  Play(1);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TimelineTest, SetLinkBindsAnotherLifetime) {
  GameObject& box = scene.CreateObject("box");
  GameObject& watcher = scene.CreateObject("watcher");
  Tween t = tweens.MoveX(box.transform(), 10, 1).SetLink(watcher);
  Play(0.25);
  scene.DestroyImmediate(watcher);
  Play(0.25);
  EXPECT_FALSE(t.IsActive());
  // The box is still alive, but it stays where the first frame put it because the linked object is
  // gone.
  EXPECT_NEAR(box.transform().position().x, 10 * EaseValue(kDefaultEase, 0.25f), 1e-4f);
}

TEST_F(TimelineTest, KillByObject) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  Tween ta = tweens.MoveX(a.transform(), 1, 1);
  Tween tb = tweens.MoveX(b.transform(), 1, 1);
  Tween ta2 = tweens.Scale(a.transform(), 2, 1);
  // Kill returns how many tweens it ended, here the move and the scale of the same object.
  EXPECT_EQ(tweens.Kill(a), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_TRUE(tb.IsActive());
  EXPECT_EQ(tweens.KillAll(), 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

// --- Update types ----------------------------------------------------------------------------

TEST_F(TimelineTest, FixedTweensPlayThePhysicsSteps) {
  GameObject& box = scene.CreateObject("box");
  Tween fixed = tweens.MoveX(box.transform(), 1, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  Tween normal = Linear01();
  // Frames of 0.015 s: a 0.02 s step runs in three frames out of four.
  std::vector<float> xs;
  // The time adds up to 0.015, 0.03, 0.045 and 0.06 s, which holds 0, 1, 2 and 3 whole steps of
  // 0.02 s. At one unit a second the box moves 0.02 a step, and after four frames it agrees with
  // the gauge, which follows the frame time.
  for (int i = 0; i < 4; ++i) {
    loop.Frame(0.015f);
    xs.push_back(box.transform().position().x);
  }
  EXPECT_NEAR(xs[0], 0.00f, 1e-5f);
  EXPECT_NEAR(xs[1], 0.02f, 1e-5f);
  EXPECT_NEAR(xs[2], 0.04f, 1e-5f);
  EXPECT_NEAR(xs[3], 0.06f, 1e-5f);
  EXPECT_NEAR(gauge.value, 0.06f, 1e-5f);
  EXPECT_TRUE(fixed.IsActive());
  EXPECT_TRUE(normal.IsActive());
}

TEST_F(TimelineTest, ManagerIsTheScenesService) {
  EXPECT_EQ(scene.service<TweenManager>(), &tweens);
  {
    // A separate scene keeps the fixture's own registration out of this. The inner manager has to
    // withdraw itself when it is destroyed, or the scene would keep a dangling pointer.
    Scene other;
    { TweenManager m(other); }
    EXPECT_EQ(other.service<TweenManager>(), nullptr);
  }
}

}  // namespace
}  // namespace engine::testing_tween
