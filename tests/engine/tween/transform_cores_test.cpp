/*
 * Tweens of position, rotation, scale and shake run here on real scene objects, and the resulting
 * transform is compared with values worked out by hand. A test sets a start pose, makes a tween
 * through the manager, then steps the shared frame loop and reads the transform back. The pose has
 * to be set before the first frame is played, because a tween takes its start from the object.
 * Linear easing is chosen where the expected value should be a plain fraction of the time.
 */
#include "engine/tween/transform_cores.h"

#include <vector>

#include "engine/math/euler.h"
#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

using math::AngleAxis;
using math::Euler;
using math::kUp;

class TransformTweenTest : public TweenTest {
 protected:
  GameObject& box = scene.CreateObject("box");
  // Bound from box, so it must stay declared after it: members are initialised in order.
  Transform& t = box.transform();
};

// --- Moves -----------------------------------------------------------------------------------

TEST_F(TransformTweenTest, LocalAndWorldMovesUnderATurnedParent) {
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(AngleAxis(90, kUp));
  GameObject& child = scene.CreateObject("child", &parent);
  child.transform().SetLocalPosition({0, 0, 1});

  tweens.LocalMove(child.transform(), {0, 0, 3}, 1).SetEase(Ease::Linear);
  Play(0.5);
  ExpectNear(child.transform().localPosition(), {0, 0, 2});
  // The parent's quarter turn about up carries local +z to world +x, so local (0, 0, 2) lies at 10
  // + 2 = 12 on x.
  ExpectNear(child.transform().position(), {12, 0, 0});
  Play(0.5);
  tweens.Move(child.transform(), {0, 0, 0}, 1).SetEase(Ease::Linear);
  Play(0.5);
  // The first move ended at world x 13, and the world move to 0 has covered half of that. Writing
  // the target as a local position would miss this, since the parent is offset and turned.
  ExpectNear(child.transform().position(), {6.5f, 0, 0});
  Play(0.5);
  ExpectNear(child.transform().position(), {0, 0, 0});
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxesFree) {
  t.SetPosition({1, 5, 0});
  // Both tweens run on one transform in the same frames. If either wrote the whole position from
  // its own start, it would undo the other's axis.
  tweens.MoveY(t, 7, 1).SetEase(Ease::Linear);
  tweens.MoveX(t, 3, 1).SetEase(Ease::Linear);
  Play(0.5);
  ExpectNear(t.position(), {2, 6, 0});
  Play(0.5);
  ExpectNear(t.position(), {3, 7, 0});
}

TEST_F(TransformTweenTest, RelativeRiseFromWhereverItStands) {
  t.SetPosition({4, 1, 2});
  bool done = false;
  // The 2 is an offset from the height at the start, so y ends at 1 + 2 = 3. One frame of 0.25 s
  // is half of the duration, hence the curve's value at 0.5 below.
  tweens.MoveY(t, 2, 0.5f).SetRelative().OnComplete([&] { done = true; });
  Play(0.25);
  EXPECT_NEAR(t.position().y, 1 + 2 * EaseValue(kDefaultEase, 0.5f), 1e-4f);
  Play(0.25);
  EXPECT_TRUE(done);
  ExpectNear(t.position(), {4, 3, 2});
}

TEST_F(TransformTweenTest, PathRunsAtAnEvenSpeedThroughItsPoints) {
  // The path begins at the object's own position, the origin, which is not in the list. Its legs
  // are 3 and 4 units long, so 7 s gives one unit a second: the corner comes after 3 s, not at
  // half of the time as an equal share per leg would have it.
  tweens.Path(t, {{3, 0, 0}, {3, 4, 0}}, 7).SetEase(Ease::Linear);
  Play(1, 0.5f);
  ExpectNear(t.position(), {1, 0, 0});
  Play(2, 0.5f);
  ExpectNear(t.position(), {3, 0, 0});
  Play(2, 0.5f);
  ExpectNear(t.position(), {3, 2, 0});
  Play(2, 0.5f);
  ExpectNear(t.position(), {3, 4, 0});
}

TEST_F(TransformTweenTest, LocalPathBackAndForthBetweenTwoEnds) {
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetPosition({0, 10, 0});
  GameObject& platform = scene.CreateObject("platform", &parent);
  Transform& p = platform.transform();
  p.SetLocalPosition({-2, 0, 0});
  // The first point equals the start position, so that leg has no length and the 4 units between
  // the ends take the whole second.
  tweens.LocalPath(p, {{-2, 0, 0}, {2, 0, 0}}, 1).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  Play(0.5);
  ExpectNear(p.position(), {0, 10, 0});
  Play(0.5);
  ExpectNear(p.localPosition(), {2, 0, 0});
  Play(0.25);
  // InOutQuad gives 2 * 0.25 * 0.25 = 0.125 a quarter of the way in, so the way back has covered
  // 0.5 of the 4 units.
  ExpectNear(p.localPosition(), {2 - 4 * 0.125f, 0, 0});
  Play(0.75);
  ExpectNear(p.localPosition(), {-2, 0, 0});
}

// --- Turns -----------------------------------------------------------------------------------

TEST_F(TransformTweenTest, EndlessSpinAboutItsOwnUpLoopsWithoutDrift) {
  const glm::quat start = Euler(30, 0, 0);
  t.SetRotation(start);
  // A local turn is multiplied on the right of the start rotation, so the box spins about its own
  // tilted up axis.
  Tween spin = tweens.Rotate(t, {0, 360, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  Play(0.25);
  ExpectSameRotation(t.rotation(), start * AngleAxis(90, kUp));
  Play(0.25);
  ExpectSameRotation(t.rotation(), start * AngleAxis(180, kUp));
  Play(1);
  ExpectSameRotation(t.rotation(), start * AngleAxis(180, kUp));
  // This brings the total to 101 s, a whole number of loops, so the pose must equal the start
  // again. Error added up from loop to loop would show here.
  Play(99.5);
  ExpectSameRotation(t.rotation(), start);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(spin.CompletedLoops(), 101);
}

TEST_F(TransformTweenTest, SpinAboutWorldUpKeepsTheTilt) {
  const glm::quat start = Euler(30, 0, 0);
  t.SetRotation(start);
  tweens.Rotate(t, {0, 360, 0}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  for (int i = 1; i <= 8; ++i) {
    Play(0.125, 0.125f);
    // A world turn is multiplied on the left. A frame of 0.125 s adds 45 degrees, and the eighth
    // closes the circle.
    ExpectSameRotation(t.rotation(), AngleAxis(45.0f * i, kUp) * start);
    // Turning about world up leaves the angle between the box's up and world up at 30 degrees.
    EXPECT_NEAR(t.up().y, std::cos(glm::radians(30.0f)), 1e-4f);
  }
}

struct TurnCase {
  const char* name;
  RotateMode mode;
  bool relative;
  glm::vec3 degrees;
  float yawAtHalf;  // turn about up after half of the time, from rest
  // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
  // struct.
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TurnTableTest : public TransformTweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTableTest, HalfwayTurn) {
  const TurnCase& c = GetParam();
  tweens.Rotate(t, c.degrees, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
  Play(0.5);
  ExpectSameRotation(t.rotation(), AngleAxis(c.yawAtHalf, kUp));
}

// The added turns keep their full size: 500 degrees is at 250 halfway, where a target wrapped to
// 140 would be at 70. The last argument builds the test names from the case names, which must
// therefore be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, TurnTableTest,
    ::testing::Values(
        // A whole turn is no turn at all to the shortest way, and a whole turn beyond 360.
        TurnCase{"FastWholeTurn", RotateMode::Fast, false, {0, 360, 0}, 0},
        TurnCase{"Beyond360WholeTurn", RotateMode::FastBeyond360, false, {0, 360, 0}, 180},
        // -270 ends where +90 does; the shortest way goes +, the relative turn goes the long way.
        TurnCase{"FastToMinus270", RotateMode::Fast, false, {0, -270, 0}, 45},
        TurnCase{"RelativeMinus270", RotateMode::Fast, true, {0, -270, 0}, -135},
        TurnCase{"WorldAdd", RotateMode::WorldAxisAdd, false, {0, 500, 0}, 250},
        TurnCase{"LocalAdd", RotateMode::LocalAxisAdd, false, {0, -90, 0}, -45}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TransformTweenTest, PendulumSwingsBetweenBothEnds) {
  const glm::vec3 angle(0, 0, 30);
  t.RotateLocal(angle);  // start at one end of the swing
  // From a roll of 30 the added -60 leads to -30, and the yoyo loop brings it back, so the swing
  // is centred on zero.
  tweens.Rotate(t, -2.0f * angle, 1, RotateMode::LocalAxisAdd)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo);
  // Times count from the start of the tween. The last sample is a quarter into the third loop,
  // which runs forward again: 30 - 60 * 0.125 = 22.5.
  const std::pair<double, float> samples[] = {
      {0.5, 0}, {1.0, -30}, {1.5, 0}, {2.0, 30}, {2.25, 30 - 60 * 0.125f}};
  double now = 0;
  for (auto [at, roll] : samples) {
    Play(at - now);
    now = at;
    ExpectSameRotation(t.rotation(), Euler(0, 0, roll));
  }
}

TEST_F(TransformTweenTest, LocalTurnsAreInTheParentsSpace) {
  GameObject& parent = scene.CreateObject("parent");
  parent.transform().SetRotation(AngleAxis(90, math::kRight));
  GameObject& child = scene.CreateObject("child", &parent);
  tweens.LocalRotate(child.transform(), {0, 90, 0}, 1).SetEase(Ease::Linear);
  Play(1);
  ExpectSameRotation(child.transform().localRotation(), AngleAxis(90, kUp));
  // The world rotation is the parent's times the local one. The two turns are about different
  // axes, so swapping the factors would give another orientation.
  ExpectSameRotation(child.transform().rotation(), AngleAxis(90, math::kRight) * AngleAxis(90, kUp));
}

TEST_F(TransformTweenTest, QuaternionTurnTakesTheShortestWay) {
  t.SetRotation(AngleAxis(-170, kUp));
  // The angles are 20 degrees apart through 180. The half angles are -85 and 85, so the
  // quaternions' dot product is cos 170, which is negative: a blend that did not flip one sign
  // would pass through 0 instead.
  tweens.RotateQuaternion(t, AngleAxis(170, kUp), 1).SetEase(Ease::Linear);
  Play(0.5);
  ExpectSameRotation(t.rotation(), AngleAxis(180, kUp));
}

TEST_F(TransformTweenTest, ScaleToAUniformSize) {
  t.SetLocalScale({0, 0, 0});
  tweens.Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear);
  Play(0.25);
  ExpectNear(t.localScale(), glm::vec3(0.5f));
  Play(0.25);
  ExpectNear(t.localScale(), glm::vec3(1));
}

// --- Shakes ----------------------------------------------------------------------------------

class ShakeTest : public TransformTweenTest {
 protected:
  /// The local positions of a quarter-second shake, frame by frame.
  std::vector<glm::vec3> ShakeTrace(uint32_t seed, const ShakeSettings& s) {
    // Seeding before the shake is made lets two traces with equal seeds be compared frame by
    // frame.
    tweens.SetRandomSeed(seed);
    tweens.ShakePosition(t, 0.25f, s);
    std::vector<glm::vec3> trace;
    // 15 frames of 1/60 s make up the quarter second, so the last entry is the finished shake.
    for (int i = 0; i < 15; ++i) {
      loop.Frame(1.0f / 60);
      trace.push_back(t.localPosition());
    }
    return trace;
  }
};

TEST_F(ShakeTest, SameSeedSameShakeAndBackToRest) {
  ShakeSettings s;
  s.strength = glm::vec3(30);
  s.vibrato = 30;
  s.randomness = 10;
  t.SetLocalPosition({100, 200, 0});
  // The traces run one after another on the same object, which works because a finished shake
  // leaves it exactly where it started.
  auto a = ShakeTrace(7, s);
  auto b = ShakeTrace(7, s);
  auto c = ShakeTrace(8, s);
  bool moved = false, differs = false;
  for (size_t i = 0; i < a.size(); ++i) {
    ExpectNear(a[i], b[i], 0);
    if (a[i] != c[i]) differs = true;
    glm::vec3 off = a[i] - glm::vec3(100, 200, 0);
    if (glm::length(off) > 1) moved = true;
    // Strength bounds the offset on each axis separately, so the length of the whole offset may
    // exceed 30.
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(off[k]), 30 + 1e-3f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(differs);
  ExpectNear(a.back(), {100, 200, 0}, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(ShakeTest, SnappedShakeStaysOnWholeUnits) {
  ShakeSettings s;
  s.strength = {30, 30, 0};
  s.snapping = true;
  // The start is off the whole units on purpose: the shake must return to it unrounded, which is
  // why the loop below skips that exact position.
  t.SetLocalPosition({0.25f, 0.5f, 0});
  for (glm::vec3 p : ShakeTrace(3, s)) {
    if (p == glm::vec3(0.25f, 0.5f, 0)) continue;  // at rest
    EXPECT_EQ(p, glm::round(p));
    EXPECT_EQ(p.z, 0);
  }
}

TEST_F(ShakeTest, FadingShakeShrinks) {
  ShakeSettings s;
  s.strength = glm::vec3(10);
  s.vibrato = 20;
  auto legs = detail::ShakeOffsets(1, s, 42);
  ASSERT_EQ(legs.size(), 20u);
  EXPECT_EQ(legs.back(), glm::vec3(0));
  EXPECT_GT(glm::length(legs[0]), glm::length(legs[15]));
  // Settings and seed are otherwise unchanged, so the lists differ only by the fade.
  s.fadeOut = false;
  auto even = detail::ShakeOffsets(1, s, 42);
  EXPECT_GT(glm::length(even[15]), glm::length(legs[15]));
}

TEST_F(ShakeTest, RotationShakeComesBackToItsStart) {
  const glm::quat start = Euler(0, 45, 0);
  t.SetRotation(start);
  ShakeSettings s;
  s.strength = glm::vec3(20);
  tweens.ShakeRotation(t, 0.5f, s);
  Play(0.25);
  EXPECT_GT(math::Angle(t.rotation(), start), 0.01f);
  Play(0.25);
  ExpectSameRotation(t.rotation(), start);
}

TEST_F(ShakeTest, ShakeOfAnyValue) {
  glm::vec3 widget{5, 5, 0};
  ShakeSettings s;
  s.strength = {3, 3, 0};
  // The lambdas refer to the local widget, which must outlive the tween. The box serves as the
  // owner only; its transform is not the value shaken.
  tweens.Shake(
      box, [&] { return widget; }, [&](glm::vec3 v) { widget = v; }, 0.5f, s);
  Play(0.25);
  EXPECT_NE(widget, glm::vec3(5, 5, 0));
  Play(0.25);
  EXPECT_EQ(widget, glm::vec3(5, 5, 0));
}

}  // namespace
}  // namespace engine::testing_tween
