/*
 * Samples a platform's position over more than one full round trip to pin down where it waits and
 * for how long.
 */
#include "game/actors/moving_platform_delay.h"

#include "actor_scene.h"

namespace actors_test {
namespace {

TEST_F(ActorScene, DelayedPlatformMirrorsItsWaitsBothWays) {
  engine::GameObject& level = scene.CreateObject("Level");
  level.transform().SetPosition({0, 0, 100});
  engine::GameObject& platform = Box("Platform", &level, {2, 0.2f, 2}, false);
  platform.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  auto& mover = platform.AddComponent<MovingPlatformDelay>();
  mover.oldPosition = {-50, 0, 0};   // plays no part
  mover.targetPosition = {4, 0, 0};  // parent space
  mover.time = 1;
  mover.delay = 1;
  mover.stay = 0.5f;
  Frame();
  EXPECT_EQ(platform.GetComponent<engine::Rigidbody>()->interpolation(),
            engine::RigidbodyInterpolation::Interpolate);

  // One pass is delay 1 s, travel 1 s, stay 0.5 s, then the same reversed. The far wait is thus
  // 0.5 + 0.5 = 1 s, and the wait at home 1 + 1 = 2 s.
  const glm::vec3 home{0, 0, 100}, far{4, 0, 100};
  struct Sample {
    double t;
    glm::vec3 at;
    float tolerance;
  };
  // Out after 1 s, 1 s at the far end, back, 2 s at home, out again.
  for (const Sample& s :
       {Sample{0.9, home, 1e-3f}, Sample{1.5, {2, 0, 100}, 0.3f}, Sample{2.2, far, 1e-3f},
        Sample{2.9, far, 1e-3f}, Sample{3.5, {2, 0, 100}, 0.3f}, Sample{4.2, home, 1e-3f},
        Sample{5.9, home, 1e-3f}, Sample{6.5, {2, 0, 100}, 0.3f}, Sample{7.2, far, 1e-3f}}) {
    // Takes scene time, not a duration, so the samples must run in rising order.
    PlayUntil(s.t);
    SCOPED_TRACE(s.t);
    ExpectNear(platform.transform().position(), s.at, s.tolerance);
  }
}

}  // namespace
}  // namespace actors_test
