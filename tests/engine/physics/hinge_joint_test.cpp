#include "engine/physics/hinge_joint.h"

#include "engine/math/euler.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

using HingeJointTest = PhysicsScene;

// A plank balanced on a hinge to the world, as a level's balance platform is wired: made dynamic,
// limits on, default anchor and axis. A heavy ball lands on one end.
struct Balance {
  float ballZ, min, max, expected;
};

TEST_F(HingeJointTest, LimitsHoldAPlankUnderAHeavyBall) {
  for (Balance c : {Balance{1.5f, -30, 30, 30}, Balance{-1.5f, -30, 30, -30}, Balance{1.5f, -10, 40, 40},
                    Balance{-1.5f, -10, 40, -10}}) {
    Scene s;
    PhysicsWorld w(s);
    GameObject& plank = s.CreateObject("Balance Platform");
    plank.transform().SetPosition({0, 1, 0});
    auto& rb = plank.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    plank.AddComponent<BoxCollider>().SetSize({1, 0.2f, 4});
    for (float z : {-1.9f, 1.9f}) {  // rims that keep the ball on
      auto& rim = plank.AddComponent<BoxCollider>();
      rim.SetSize({1, 0.6f, 0.2f});
      rim.SetCenter({0, 0.2f, z});
    }
    for (int i = 0; i < 5; ++i) w.Step(kStep);
    rb.SetIsKinematic(false);
    auto& hinge = plank.AddComponent<HingeJoint>();
    hinge.SetUseLimits(true);
    hinge.SetLimits(
        {.min = c.min, .max = c.max, .bounciness = 0, .bounceMinVelocity = 0, .contactDistance = 0});

    GameObject& ball = s.CreateObject("ball");
    ball.transform().SetPosition({0, 2, c.ballZ});
    ball.AddComponent<Rigidbody>().SetMass(5);
    ball.AddComponent<SphereCollider>();

    float lo = 0, hi = 0;
    glm::vec3 pivotDrift(0.0f);
    for (int i = 0; i < 100; ++i) {
      w.Step(kStep);
      lo = std::min(lo, hinge.angle());
      hi = std::max(hi, hinge.angle());
      pivotDrift = glm::max(pivotDrift, glm::abs(plank.transform().position() - glm::vec3(0, 1, 0)));
    }
    std::string label = "ball at z " + std::to_string(c.ballZ) + ", limits " + std::to_string(c.min) + ".." +
                        std::to_string(c.max);
    // A stop engages once passed: the swing may overshoot by the last step's turn, never more.
    EXPECT_GE(lo, c.min - 2.5f) << label;
    EXPECT_LE(hi, c.max + 2.5f) << label;
    EXPECT_NEAR(hinge.angle(), c.expected, 0.3f) << label;  // resting on the limit under the load
    EXPECT_LT(glm::length(pivotDrift), 0.03f) << label;
    // The angle is the plank's own turn about its axis, +x.
    float turned = math::SignedAngle(math::kUp, plank.transform().up(), {1, 0, 0});
    EXPECT_NEAR(turned, hinge.angle(), 0.5f) << label;
  }
}

// A pendulum swung into a stop: a bouncy limit throws it back, a dead one holds it there, and
// one whose minimum bounce speed is not reached does not bounce.
TEST_F(HingeJointTest, LimitBouncinessAboveItsMinimumSpeed) {
  struct Case {
    float bounciness, minSpeed;
    bool bounces;
  };
  for (Case c : {Case{0.0f, 0.0f, false}, Case{0.8f, 10.0f, true}, Case{0.8f, 100000.0f, false}}) {
    Scene s;
    PhysicsWorld w(s);
    GameObject& arm = s.CreateObject("arm");
    arm.transform().SetPosition({0, 5, 0});
    arm.transform().SetEulerAngles({-90, 0, 0});  // lying out level along +z
    auto& box = arm.AddComponent<BoxCollider>();
    box.SetSize({0.2f, 2, 0.2f});
    box.SetCenter({0, -1, 0});
    arm.AddComponent<Rigidbody>();
    auto& hinge = arm.AddComponent<HingeJoint>();
    hinge.SetUseLimits(true);
    hinge.SetLimits({.min = -60, .max = 60, .bounciness = c.bounciness, .bounceMinVelocity = c.minSpeed});
    int hit = -1;
    float backOff = 0;  // how far it swung back from the stop after hitting it
    for (int i = 0; i < 60; ++i) {
      w.Step(kStep);
      float a = std::abs(hinge.angle());
      if (hit < 0 && a > 55) hit = i;  // a bounce turns it back within a step of the stop
      if (hit >= 0 && i <= hit + 20) backOff = std::max(backOff, 60 - a);
    }
    ASSERT_GE(hit, 0) << c.bounciness;
    EXPECT_EQ(backOff > 15, c.bounces) << "bounciness " << c.bounciness << ", minimum speed " << c.minSpeed;
  }
}

TEST_F(HingeJointTest, HangsFromAConnectedKinematicBodyAndFollowsItWhenItMoves) {
  GameObject& mount = Box("mount collider", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
  auto& mountBody = mount.AddComponent<Rigidbody>();
  mountBody.SetIsKinematic(true);
  GameObject& swing = scene.CreateObject("PlatformParent");
  swing.transform().SetPosition({0, 5, 0});
  swing.transform().SetEulerAngles({40, 0, 0});
  auto& seat = swing.AddComponent<BoxCollider>();
  seat.SetSize({1, 0.2f, 1});
  seat.SetCenter({0, -2, 0});  // its weight hangs below the pivot
  swing.AddComponent<Rigidbody>();
  auto& hinge = swing.AddComponent<HingeJoint>();
  hinge.SetConnectedBody(&mountBody);

  float biggest = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    biggest = std::max(biggest, std::abs(hinge.angle()));
    EXPECT_LT(glm::distance(swing.transform().position(), mount.transform().position()), 0.02f);
  }
  EXPECT_GT(biggest, 30.0f);  // it swings down from 40 degrees and back
  EXPECT_NEAR(hinge.angle(), 0.0f, 40.0f);

  for (int i = 1; i <= 50; ++i) {
    mountBody.MovePosition({i * 0.04f, 5, 0});
    Steps(1);
  }
  EXPECT_NEAR(mount.transform().position().x, 2.0f, 1e-5f);
  EXPECT_LT(glm::distance(swing.transform().position(), mount.transform().position()), 0.05f);
}

TEST_F(HingeJointTest, AJointWithoutItsConnectedBodyWaitsAndALostOneLeavesItLoose) {
  GameObject& holder = Box("holder", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
  GameObject& hung = Ball("hung", {0, 3, 0});
  auto& hinge = hung.AddComponent<HingeJoint>();
  hinge.SetConnectedBody(nullptr);
  Steps(10);
  EXPECT_NEAR(hung.transform().position().y, 3.0f, 0.01f);  // held by the world
  auto& holderBody = holder.AddComponent<Rigidbody>();
  holderBody.SetIsKinematic(true);
  hinge.SetConnectedBody(&holderBody);
  Steps(10);
  EXPECT_NEAR(hung.transform().position().y, 3.0f, 0.01f);
  scene.DestroyImmediate(holder);
  Steps(10);
  EXPECT_LT(hung.transform().position().y, 2.8f);  // broken: it falls
}

}  // namespace
}  // namespace engine::testing_physics
