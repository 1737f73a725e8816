/*
 * Checks how a sequence lays tweens, waits and callbacks on one timeline and plays it forward,
 * backward and in loops. Each test builds a sequence, plays it in steps that add up, and compares
 * the box's position and the log with what the timeline gives at that moment. A tween handed to a
 * sequence is driven by it from then on, so it must be added before it has started. Linear easing
 * keeps the expected positions simple fractions of the distance.
 */
#include "engine/tween/sequence_core.h"

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

class SequenceTest : public TweenTest {
 protected:
  float X() const { return box.transform().position().x; }
  // The tween has not started when it is returned, so a test can still set its delay or callbacks
  // and hand it to a sequence.
  Tween MoveX(float to, float duration) {
    return tweens.MoveX(box.transform(), to, duration).SetEase(Ease::Linear);
  }
  // Initialised after the base fixture, which already holds the scene it is created in.
  GameObject& box = scene.CreateObject("box");
  std::vector<std::string> log;
};

TEST_F(SequenceTest, WaitsTweensAndCallbacksInOrder) {
  Sequence s = tweens.CreateSequence();
  s.AppendCallback([&] { log.push_back("begin"); })
      .AppendInterval(1)
      .Append(MoveX(10, 1).OnComplete([&] { log.push_back("moved"); }))
      .AppendCallback([&] { log.push_back("after move"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("after wait"); })
      .OnComplete([&] { log.push_back("complete"); });
  // The two waits and the move make 1 + 1 + 0.5; callbacks take no time.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Play(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Play(0.75);
  EXPECT_FLOAT_EQ(X(), 0);  // still waiting
  Play(0.5);
  EXPECT_NEAR(X(), 5, 1e-4f);
  // Reaches 2 s, the end of the move. The tween's own completion callback runs before the sequence
  // callback placed at the same moment.
  Play(0.5);
  EXPECT_NEAR(X(), 10, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "moved", "after move"}));
  Play(0.25);
  EXPECT_EQ(log.size(), 3u);
  // The last callback sits exactly at the end, 2.5 s, and still runs before the sequence
  // completes.
  Play(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "moved", "after move", "after wait", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinAndInsertPlayAlongside) {
  // Join starts the scaling together with the move at 0 s, while Insert takes a time on the
  // timeline. At 0.75 s the rise has had 0.25 of its 0.5 s, so y is 1 while x is 3.
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(4, 1))
      .Join(tweens.Scale(box.transform(), 3, 1).SetEase(Ease::Linear))
      .Insert(0.5f, tweens.MoveY(box.transform(), 2, 0.5f).SetEase(Ease::Linear));
  Play(0.5);
  ExpectNear(box.transform().position(), {2, 0, 0});
  EXPECT_NEAR(box.transform().localScale().x, 2, 1e-4f);
  Play(0.25);
  ExpectNear(box.transform().position(), {3, 1, 0});
  Play(0.25);
  ExpectNear(box.transform().position(), {4, 2, 0});
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweensDelayShiftsItsPlace) {
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(4, 1).SetDelay(0.5f)).AppendCallback([&] { log.push_back("end"); });
  // The delay becomes part of the sequence's length, 0.5 + 1, and pushes the callback back with
  // it. At 1 s the move is half done, at 2.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Play(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  Play(0.5);
  EXPECT_NEAR(X(), 2, 1e-4f);
  Play(0.5);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesEnded) {
  Sequence s = tweens.CreateSequence();
  // The relative move reads its start when its turn comes, not when it is added: it goes from 4 to
  // 6, and is at 5 at 1.5 s.
  s.Append(MoveX(4, 1)).Append(tweens.MoveX(box.transform(), 2, 1).SetRelative().SetEase(Ease::Linear));
  Play(1.5);
  EXPECT_NEAR(X(), 5, 1e-4f);
  Play(0.5);
  EXPECT_NEAR(X(), 6, 1e-4f);
}

// Wait, move out, wait at the far end; played forward and back forever: both waits are mirrored,
// so the far end rests twice the stay and the near end twice the first wait.
TEST_F(SequenceTest, EndlessYoyoMirrorsItsWaits) {
  Sequence s = tweens.CreateSequence();
  s.AppendInterval(1).Append(MoveX(10, 1).SetEase(Ease::InOutQuad)).AppendInterval(0.5f);
  // One pass takes 2.5 s. On the way back the time is mirrored: 3.25 s corresponds to 1.75 s,
  // three quarters into the move, where InOutQuad gives 0.875 * 10 = 8.75.
  s.SetLoops(-1, LoopType::Yoyo);
  struct Sample {
    double at;
    float x;
  };
  // Forward 0-2.5 s, back 2.5-5 s, forward again from 5 s.
  const Sample samples[] = {{0.5, 0},  {1.0, 0},      {1.25, 1.25f}, {1.5, 5}, {2.0, 10}, {2.5, 10},
                            {3.0, 10}, {3.25, 8.75f}, {3.5, 5},      {4.0, 0}, {4.5, 0},  {5.0, 0},
                            {5.75, 0}, {6.25, 1.25f}, {6.5, 5},      {7.5, 10}};
  double now = 0;
  for (auto [at, x] : samples) {
    // Sample times count from the start, while Play takes a step, so only the difference is
    // played.
    Play(at - now);
    now = at;
    EXPECT_NEAR(X(), x, 1e-4f) << "at " << at << " s";
  }
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsPutTheStartBack) {
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(4, 1)).AppendCallback([&] { log.push_back("end of loop"); }).SetLoops(2);
  // A quarter into the second loop the box is at 1, so the move began again from 0 and not from
  // the 4 it had reached.
  Play(1.25);
  EXPECT_NEAR(X(), 1, 1e-4f);
  EXPECT_EQ(log.size(), 1u);
  Play(0.75);
  EXPECT_NEAR(X(), 4, 1e-4f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, CallbacksAtTheStartFireEachRestart) {
  int starts = 0;
  Sequence s = tweens.CreateSequence();
  s.AppendCallback([&] { ++starts; }).AppendInterval(1).SetLoops(3);
  Play(0.25);
  EXPECT_EQ(starts, 1);
  Play(1);
  EXPECT_EQ(starts, 2);
  // Plays to 3.25 s, past the end at 3 s. The count stays at 3, so finishing the last loop does
  // not fire the start callback again.
  Play(2);
  EXPECT_EQ(starts, 3);
}

TEST_F(SequenceTest, DestroyedTargetEndsTheWholeSequenceSilently) {
  GameObject& other = scene.CreateObject("other");
  Sequence s = tweens.CreateSequence();
  s.Append(MoveX(10, 1))
      .Append(tweens.MoveX(other.transform(), 10, 1))
      .AppendCallback([&] { log.push_back("callback"); })
      .OnComplete([&] { log.push_back("complete"); });
  Play(0.5);
  // The first move is half done here. Losing its target must also stop the second move, whose own
  // target is still alive, and hold back both callbacks.
  scene.Destroy(box);
  Play(0.25);
  EXPECT_FALSE(s.IsActive());
  // Runs far beyond the 2 s the sequence would have taken, so anything still alive would have
  // shown itself.
  Play(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(other.transform().position().x, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(SequenceTest, TakesOnlyTweensThatHaveNotStarted) {
  Tween running = MoveX(10, 1);
  Play(0.5);
  Sequence s = tweens.CreateSequence();
  s.Append(running).AppendInterval(1);
  // Only the interval counts; the running tween was turned away and adds no length.
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Play(0.5);
  EXPECT_NEAR(X(), 10, 1e-4f);  // played on by itself
}

TEST_F(SequenceTest, ATweenInsideIsControlledThroughTheSequence) {
  Tween inner = MoveX(10, 1);
  Sequence s = tweens.CreateSequence();
  s.Append(inner);
  // The inner tween is no longer counted by itself, only the sequence that plays it.
  EXPECT_EQ(tweens.activeCount(), 1);
  inner.Kill();   // ignored: the sequence plays it
  inner.Pause();  // ignored too
  Play(0.5);
  EXPECT_NEAR(X(), 5, 1e-4f);
  EXPECT_TRUE(inner.IsActive());
  // Killing the sequence also ends the tweens inside it, so the inner handle goes inactive.
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, SequencesNest) {
  Sequence inner = tweens.CreateSequence();
  inner.AppendInterval(0.5f).AppendCallback([&] { log.push_back("inner"); }).Append(MoveX(2, 0.5f));
  Sequence outer = tweens.CreateSequence();
  // The inner sequence is 1 s long and the rise takes another, so with the way back the whole
  // lasts 4 s.
  outer.Append(inner).Append(tweens.MoveY(box.transform(), 3, 1).SetEase(Ease::Linear));
  outer.SetLoops(2, LoopType::Yoyo);
  Play(1.5);
  ExpectNear(box.transform().position(), {2, 1.5f, 0});
  EXPECT_EQ(log.size(), 1u);
  Play(1.5);  // back: the rise undone first
  ExpectNear(box.transform().position(), {2, 0, 0});
  Play(0.75);  // then the inner sequence backwards, past its callback
  ExpectNear(box.transform().position(), {0, 0, 0});
  // At 3.75 s the mirrored time is 0.25 s, before the callback's place at 0.5 s. It has been
  // passed a second time, so callbacks fire when played backwards too.
  EXPECT_EQ(log.size(), 2u);
  Play(0.25);
  EXPECT_FALSE(outer.IsActive());
}

}  // namespace
}  // namespace engine::testing_tween
