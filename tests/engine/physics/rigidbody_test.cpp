#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/math/euler.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

class RigidbodyTest : public PhysicsScene {
 protected:
  void SetUp() override { world.SetGravity({0, 0, 0}); }
  Rigidbody& FreeBall(float mass = 1.0f) {
    return *Ball("ball", {0, 0, 0}, 0.5f, mass).GetComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, DragScalesVelocityEachStepByOneMinusDragTimesStep) {
  struct Case {
    float drag;
    int steps;
    float expected;
  };
  for (Case c : {Case{0.0f, 10, 10.0f}, Case{1.0f, 1, 9.8f}, Case{1.0f, 10, 10.0f * std::pow(0.98f, 10.0f)},
                 Case{5.0f, 3, 10.0f * std::pow(0.9f, 3.0f)}, Case{100.0f, 1, 0.0f}}) {
    Scene s;
    PhysicsWorld w(s);
    w.SetGravity({0, 0, 0});
    GameObject& o = s.CreateObject("ball");
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>();
    rb.SetDrag(c.drag);
    rb.SetVelocity({10, 0, 0});
    for (int i = 0; i < c.steps; ++i) w.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f) << "drag " << c.drag;
  }
  Rigidbody& spinning = FreeBall();
  spinning.SetAngularDrag(2.0f);
  spinning.SetAngularVelocity({0, 5, 0});
  Steps(4);
  EXPECT_NEAR(spinning.angularVelocity().y, 5.0f * std::pow(0.96f, 4.0f), 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesAddUpUntilTheNextStepAndApplyOnce) {
  struct Case {
    ForceMode mode;
    float dv;  // for 10 units on a mass of 2 over one 0.02 s step
  };
  for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                 Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    Scene s;
    PhysicsWorld w(s);
    w.SetGravity({0, 0, 0});
    GameObject& o = s.CreateObject("ball");
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>();
    rb.SetMass(2);
    rb.AddForce({6, 0, 0}, c.mode);
    rb.AddForce({4, 0, 0}, c.mode);
    EXPECT_EQ(rb.velocity().x, 0.0f);  // nothing before the step
    w.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, c.dv, 1e-5f) << int(c.mode);
    w.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, c.dv, 1e-5f) << "applied once, " << int(c.mode);
  }
  // A force waits for a body that has not been simulated yet, and torques turn.
  GameObject& later = scene.CreateObject("later");
  auto& rb = later.AddComponent<Rigidbody>();
  rb.AddForce({0, 1, 0}, ForceMode::VelocityChange);
  rb.AddTorque({0, 0, 3}, ForceMode::VelocityChange);
  later.AddComponent<SphereCollider>();
  Steps(1);
  EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb.angularVelocity().z, 3.0f * (1 - 0.05f * kStep), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndMovesOnlyWhereItIsTold) {
  GameObject& o = Box("mover", {0, 0, 0}, {1, 1, 1});
  auto& rb = o.AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  world.SetGravity({0, -9.81f, 0});
  rb.AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Steps(5);
  EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
  rb.MovePosition({1, 2, 3});
  rb.MoveRotation(math::Euler(0, 90, 0));
  EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));  // at the step, not before
  Steps(1);
  EXPECT_NEAR(glm::distance(o.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_LT(math::Angle(o.transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
  EXPECT_NEAR(rb.velocity().z, 3.0f / kStep, 1e-2f);  // the move's speed, for what it pushes
  Steps(1);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicPlatformMovedWithMovePositionCarriesWhatRestsOnIt) {
  world.SetGravity({0, -9.81f, 0});
  GameObject& platform = Box("platform", {0, -0.25f, 0}, {6, 0.5f, 4});
  auto& rb = platform.AddComponent<Rigidbody>();
  rb.SetIsKinematic(true);
  rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
  GameObject& ball = Ball("ball", {-1, 0.5f, 0});
  GameObject& crate = Box("crate", {1.5f, 0.5f, 0}, {1, 1, 1});
  crate.AddComponent<Rigidbody>();
  Steps(50);  // settle
  glm::vec3 ballStart = ball.transform().position(), crateStart = crate.transform().position();
  for (int i = 1; i <= 100; ++i) {  // 2 s at 1 unit per second along x, rising a quarter as fast
    rb.MovePosition({i * kStep, -0.25f + i * kStep * 0.25f, 0});
    Steps(1);
  }
  glm::vec3 crateMoved = crate.transform().position() - crateStart;
  EXPECT_NEAR(crateMoved.x, 2.0f, 0.05f);  // friction holds it: carried all the way
  EXPECT_NEAR(crateMoved.y, 0.5f, 0.02f);
  // A ball rolls as the platform pulls its bottom along: its centre follows at 2/7 the speed.
  glm::vec3 ballMoved = ball.transform().position() - ballStart;
  EXPECT_NEAR(ballMoved.x, 2.0f * 2 / 7, 0.08f);
  EXPECT_NEAR(ballMoved.y, 0.5f, 0.05f);  // lifted with it, never fell through
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->angularVelocity().z, (1 - 2.0f / 7) / 0.5f,
              0.1f);  // bottom keeps up
}

TEST_F(RigidbodyTest, InterpolatedBodyShowsThePoseBetweenStepsAndKeepsItsPhysicsPose) {
  Rigidbody& rb = FreeBall();
  rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
  rb.SetVelocity({1, 0, 0});
  Steps(1);
  world.Interpolate(0.0f);
  EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-6f);  // one step behind
  world.Interpolate(0.5f);
  EXPECT_NEAR(rb.transform().position().x, 0.01f, 1e-6f);
  EXPECT_NEAR(rb.position().x, 0.02f, 1e-6f);
  Steps(1);
  world.Interpolate(0.5f);
  EXPECT_NEAR(rb.transform().position().x, 0.03f, 1e-6f);

  // Game code writing the transform teleports the body, keeping its velocity.
  rb.transform().SetPosition({10, 0, 0});
  world.Interpolate(0.9f);
  EXPECT_EQ(rb.transform().position().x, 10.0f);  // left alone until the next step
  EXPECT_EQ(rb.position().x, 10.0f);
  Steps(1);
  EXPECT_NEAR(rb.position().x, 10.02f, 1e-5f);
  world.Interpolate(0.5f);
  EXPECT_NEAR(rb.transform().position().x, 10.01f, 1e-5f);
}

TEST_F(RigidbodyTest, BodyUnderAMovedParentTeleportsWithItAndPhysicsKeepsChildBodiesInPlace) {
  GameObject& holder = scene.CreateObject("holder");
  GameObject& ball = Ball("ball", {1, 0, 0});
  ball.SetParent(&holder);
  Steps(1);
  holder.transform().SetPosition({0, 5, 0});  // game code moves the parent
  Steps(1);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->position().y, 5.0f, 1e-5f);

  // A body below a kinematic body that the world moves stays where physics has it.
  GameObject& mover = Box("mover", {0, -10, 0}, {1, 1, 1});
  mover.AddComponent<Rigidbody>().SetIsKinematic(true);
  GameObject& rider = Ball("rider", {0, -10, 3});
  rider.SetParent(&mover);
  Steps(1);
  mover.GetComponent<Rigidbody>()->MovePosition({0, -10, -4});
  Steps(2);
  EXPECT_NEAR(glm::distance(rider.transform().position(), glm::vec3(0, -10, 3)), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxesAndGravityCanBeSwitchedOff) {
  world.SetGravity({0, -9.81f, 0});
  Rigidbody& rb = FreeBall();
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb.AddForce({0, 50, 5}, ForceMode::VelocityChange);
  rb.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(rb.position().y, 0.0f, 1e-6f);
  EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-4f);
  EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f));

  GameObject& floating = Ball("floating", {5, 0, 0});
  floating.GetComponent<Rigidbody>()->SetUseGravity(false);
  Steps(10);
  EXPECT_EQ(floating.transform().position().y, 0.0f);
  floating.GetComponent<Rigidbody>()->SetUseGravity(true);
  Steps(10);
  EXPECT_LT(floating.transform().position().y, -0.1f);
}

TEST_F(RigidbodyTest, MassChangesHowForcesMoveItButNotGravity) {
  world.SetGravity({0, -10, 0});
  Rigidbody& light = FreeBall(1.0f);
  Rigidbody& heavy = *Ball("heavy", {5, 0, 0}).GetComponent<Rigidbody>();
  Steps(1);
  heavy.SetMass(5.0f);  // after it joined the world
  light.AddForce({10, 0, 0});
  heavy.AddForce({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(light.velocity().x, 0.2f, 1e-5f);
  EXPECT_NEAR(heavy.velocity().x, 0.04f, 1e-5f);
  EXPECT_NEAR(heavy.velocity().y, light.velocity().y, 1e-5f);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenPushed) {
  world.SetGravity({0, -9.81f, 0});
  Floor();
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  auto& rb = *ball.GetComponent<Rigidbody>();
  Steps(200);
  ASSERT_TRUE(rb.IsSleeping());
  rb.AddForce({50, 0, 0});
  Steps(10);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_GT(ball.transform().position().x, 0.01f);
}

// A body taken off the ground and put far below must fall from there: the contact it had with the
// ground must not follow it down and push it back up. Other bodies resting about keep the world's
// pair list long, as in a level, so stale pairs are not all swept out before the next step.
TEST_F(RigidbodyTest, ABodyTeleportedOffTheGroundFallsFromWhereItWasPut) {
  world.SetGravity({0, -9.81f, 0});
  Floor(60.0f);
  for (int i = 0; i < 40; ++i) Ball("crowd", {-20.0f + float(i), 0.5f, 10});
  GameObject& ball = Ball("ball", {0, 0.5f, 0}, 0.5f, 5.0f);
  auto& rb = *ball.GetComponent<Rigidbody>();
  auto& log = ball.AddComponent<ContactLog>();
  Steps(20);
  ASSERT_EQ(log.Count("enter"), 1);
  rb.SetPosition({0, -61, 0});
  rb.SetVelocity({0, -5, 0});
  Steps(1);
  EXPECT_LT(rb.position().y, -61.0f);
  EXPECT_LT(rb.velocity().y, -5.0f);
  EXPECT_EQ(log.Count("exit"), 1);

  // Moved a little along the floor, it stays in touch without a new contact.
  GameObject& other = Ball("other", {5, 0.5f, 0});
  auto& otherLog = other.AddComponent<ContactLog>();
  Steps(20);
  other.GetComponent<Rigidbody>()->SetPosition({5.2f, 0.5f, 0});
  Steps(5);
  EXPECT_EQ(otherLog.Count("enter"), 1);
  EXPECT_EQ(otherLog.Count("exit"), 0);
}

}  // namespace
}  // namespace engine::testing_physics
