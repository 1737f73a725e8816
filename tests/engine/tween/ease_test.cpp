/*
 * Checks the easing curves in two ways: through a running tween, against a table of values at
 * quarter points, and by calling the curve function directly over its whole range. The tween goes
 * from 0 to 1 in one second, so its value at a given time is the curve's value at that fraction.
 */
#include "engine/tween/ease.h"

#include <array>

#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  std::array<float, 4> at;  // values at 0.25, 0.5, 0.75 and 1 of the way
  // GoogleTest finds this by argument-dependent lookup and prints the curve's name for a parameter
  // instead of its raw bytes.
  friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
};

// Adds only the parameter interface, because the tween fixture already is a test class.
class EaseTableTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// A float tween from 0 to 1 over one second shows the curve itself.
TEST_P(EaseTableTest, ValuesAtQuarterSeconds) {
  const EaseCase& c = GetParam();
  GameObject& owner = scene.CreateObject("owner");
  float value = 0;
  Tween t = tweens.To(
      owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  t.SetEase(c.ease);
  for (int i = 0; i < 4; ++i) {
    // Steps add up, so the samples fall at 0.25, 0.5, 0.75 and 1 s, and the last one also ends the
    // tween.
    Play(0.25);
    EXPECT_NEAR(value, c.at[i], 1e-5f) << c.name << " at " << 0.25 * (i + 1) << " s";
  }
  EXPECT_FALSE(t.IsActive());
}

// The values follow from the formulas: OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and
// InOutQuad there is 2 * 0.25 * 0.25 = 0.125. The last argument names each test after its curve,
// so names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTableTest,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f, 1}},
                      EaseCase{"OutQuad", Ease::OutQuad, {0.4375f, 0.75f, 0.9375f, 1}},
                      EaseCase{"InQuad", Ease::InQuad, {0.0625f, 0.25f, 0.5625f, 1}},
                      EaseCase{"InOutQuad", Ease::InOutQuad, {0.125f, 0.5f, 0.875f, 1}},
                      EaseCase{"InCirc", Ease::InCirc, {0.0317542f, 0.1339746f, 0.3385622f, 1}},
                      EaseCase{"OutCirc", Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f, 1}},
                      EaseCase{"InCubic", Ease::InCubic, {0.015625f, 0.125f, 0.421875f, 1}},
                      EaseCase{"InOutSine", Ease::InOutSine, {0.1464466f, 0.5f, 0.8535534f, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  GameObject& owner = scene.CreateObject("owner");
  float value = 0;
  tweens.To(
      owner, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  Play(0.5);
  // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where Linear would give 0.5 and InQuad 0.25.
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST(EaseValue, EveryCurveRunsFromZeroToOne) {
  // Relies on the enum running without gaps from 0 to InOutBack; a curve placed after that one
  // would not be covered.
  for (int i = 0; i <= int(Ease::InOutBack); ++i) {
    Ease e = Ease(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6f) << i;
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6f) << i;
    EXPECT_NEAR(EaseValue(e, -3), 0, 1e-6f) << i;  // clamped
    EXPECT_NEAR(EaseValue(e, 7), 1, 1e-6f) << i;
    // These three leave the range from 0 to 1 on purpose, so the checks for rising values and the
    // upper limit do not apply to them.
    bool overshoots = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack;
    float previous = 0;
    for (int k = 1; k <= 100; ++k) {
      float v = EaseValue(e, k / 100.0f);
      if (!overshoots) {
        EXPECT_GE(v, previous - 1e-6f) << i << " at " << k;
        EXPECT_LE(v, 1 + 1e-6f) << i;
      }
      previous = v;
    }
  }
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
}

}  // namespace
}  // namespace engine::testing_tween
