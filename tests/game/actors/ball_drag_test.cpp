#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/drag_control.h"

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(DragForceTest, PushesAlongTheDragTurnedByTheRigsHeading) {
  struct Case {
    glm::vec2 delta;
    bool land;
    float yaw;
    glm::vec3 force;
  };
  const Case cases[] = {
      {{10, 0}, false, 0, {10, 0, 0}},    // sideways drag: sideways push
      {{0, 10}, false, 0, {0, 0, 10}},    // upward drag: forward
      {{10, -4}, true, 0, {30, 0, -12}},  // three times harder on the ground
      {{0, 10}, false, 90, {10, 0, 0}},   // the rig faces +x: forward is +x
      {{10, 0}, false, 90, {0, 0, -10}},  // and its right is -z
      {{0, 10}, true, 180, {0, 0, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y << " land " << c.land << " yaw "
                                    << c.yaw);
    ExpectNear(DragForce(c.delta, c.land, c.yaw), c.force);
  }
}

// The step on a real body: what the next physics step makes of the frames' forces.
class DragStepTest : public testing::Test {
 protected:
  DragStepTest() {
    ballObject.AddComponent<engine::Rigidbody>();
    body = ballObject.GetComponent<engine::Rigidbody>();
    body->SetMass(5);
    body->SetUseGravity(false);
    ballObject.AddComponent<engine::SphereCollider>();
    ball = &ballObject.AddComponent<Ball>();
  }
  /// One frame of input, then the drag step.
  void Frame(void (*feed)(engine::Input&, glm::vec2), glm::vec2 at) {
    input.BeginFrame();
    if (feed) feed(input, at);
    DragControlStep(input, start, rig.transform(), *ball, *body);
  }
  static void Down(engine::Input& in, glm::vec2 p) { in.ButtonDown(0, p); }
  static void Move(engine::Input& in, glm::vec2 p) { in.PointerMove(p); }
  glm::vec3 StepVelocity() {
    world.Step(0.02f);
    return body->velocity();
  }

  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  engine::Input input;
  engine::GameObject& rig = scene.CreateObject("CameraHolder");
  engine::GameObject& ballObject = scene.CreateObject("ball");
  engine::Rigidbody* body = nullptr;
  Ball* ball = nullptr;
  glm::vec3 start{0.0f};
};

TEST_F(DragStepTest, OnlyMovementWhileHeldPushesAndFramesAddUp) {
  Frame(Down, {100, 100});
  EXPECT_EQ(start, glm::vec3(100, 100, 0));
  ExpectNear(StepVelocity(), glm::vec3(0));  // the down frame pushes nothing

  Frame(nullptr, {});  // held, not moved
  ExpectNear(StepVelocity(), glm::vec3(0));

  // Two frames of movement before the next step: both forces land in it.
  Frame(Move, {110, 100});
  Frame(Move, {120, 100});
  // v = (10 + 10) / 5 · 0.02
  ExpectNear(StepVelocity(), glm::vec3(0.08f, 0, 0));

  input.BeginFrame();
  input.ButtonUp(0, {200, 200});
  input.BeginFrame();
  DragControlStep(input, start, rig.transform(), *ball, *body);  // released: nothing
  ExpectNear(StepVelocity(), glm::vec3(0.08f, 0, 0), 1e-3f);
}

TEST_F(DragStepTest, LandedPushesThreeTimesAlongTheRigsHeadingOnly) {
  // The rig's pitch while following a fall must not tilt the push.
  rig.transform().SetRotation(engine::math::Euler(35, 90, 0));
  ball->touchCount = 2;
  Frame(Down, {0, 0});
  Frame(Move, {0, 10});
  // F = 3 · 10 along the rig's forward (+x); v = 30 / 5 · 0.02
  ExpectNear(StepVelocity(), glm::vec3(0.12f, 0, 0));
}

// The keys drag as a finger would, and the sensitivity scales every drag alike: the same keys
// held twice as sensitive push twice as hard.
TEST_F(DragStepTest, KeysPushThroughTheSameLawAndTheSensitivityScalesIt) {
  auto push = [&](float sensitivity) {
    engine::Input keys;
    keys.SetDragSensitivity(sensitivity);
    keys.KeyDown(engine::Key::Up);
    body->SetVelocity(glm::vec3(0));
    for (int i = 0; i < 30; ++i) {
      keys.BeginFrame();
      keys.AdvanceVirtualDrag(1.0f / 60.0f);
      DragControlStep(keys, start, rig.transform(), *ball, *body);
      if (i % 3 == 2) world.Step(0.02f);  // 60 frames to 50 steps, near enough
    }
    return body->velocity();
  };
  glm::vec3 once = push(1.0f), twice = push(2.0f);
  EXPECT_GT(once.z, 0.0f);  // Up pushes forward
  EXPECT_NEAR(once.x, 0.0f, 1e-5f);
  EXPECT_NEAR(twice.z, 2.0f * once.z, 1e-3f * once.z);
}

}  // namespace
