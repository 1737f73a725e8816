#include "game/actors/hammer.h"

#include "actor_scene.h"

namespace actors_test {
namespace {

struct HammerCase {
  const char* name;
  int type;
  float degrees;
  float time;
  float (*yaw)(double);  // the expected turn at a time since the start
};
void PrintTo(const HammerCase& c, std::ostream* os) { *os << c.name; }

float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
/// Progress of a yoyo loop of length `time`: forward, then back over the same curve.
float Yoyo(double t, float time, float (*ease)(float)) {
  double loops = t / time;
  int n = int(loops);
  float u = float(loops - n);
  return ease(n % 2 == 0 ? u : 1 - u);
}

class HammerTest : public ActorScene, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(HammerTest, TurnsItsBodyAsItsTypeSays) {
  const HammerCase& c = GetParam();
  engine::GameObject& head = Box("Hammer", nullptr, {1, 1, 3}, false);
  head.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Hammer& hammer = head.AddComponent<Hammer>();
  EXPECT_EQ(hammer.rigidbody, head.GetComponent<engine::Rigidbody>());
  hammer.angle = engine::math::kUp * c.degrees;
  hammer.type = c.type;
  hammer.time = c.time;
  constexpr float dt = 0.02f;  // one physics step a frame
  double start = Now();
  for (double t : {0.3, 0.75, 1.25, 1.6, 2.5, 3.1, 3.75, 4.4}) {
    PlayUntil(start + t, dt);
    // The body follows the tween one step behind.
    float a = c.yaw(t - 2 * dt), b = c.yaw(t);
    float yaw = Yaw(head.transform());
    if (std::abs(yaw - a) > 180) yaw += yaw < a ? 360 : -360;
    EXPECT_GE(yaw, std::min(a, b) - 0.5f) << "at " << t << " s";
    EXPECT_LE(yaw, std::max(a, b) + 0.5f) << "at " << t << " s";
  }
}

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
// Between +30 and -30 about where it stood, slowest at the ends.
float Pendulum(double t) { return 30 - 60 * Yoyo(t, 2.5f, InOutQuad); }
float Spin(double t) { return Wrap(float(360 * t / 3)); }
// Between 0 and +15, slowest near 0 both ways.
float Sweep(double t) { return 15 * Yoyo(t, 1, InCirc); }
float Still(double) { return 0; }

std::string CaseName(const ::testing::TestParamInfo<HammerCase>& param) {
  std::string name = param.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Types, HammerTest,
                         ::testing::Values(HammerCase{"pendulum", 0, 30, 2.5f, Pendulum},
                                           HammerCase{"spin", 1, 360, 3, Spin},
                                           HammerCase{"sweep", 2, 15, 1, Sweep},
                                           HammerCase{"unknown type", 7, 30, 1, Still}),
                         CaseName);

}  // namespace
}  // namespace actors_test
