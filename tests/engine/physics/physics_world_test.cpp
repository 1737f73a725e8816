/*
 * Steps small scenes through a PhysicsWorld and checks the outcome: resting heights, velocities,
 * ray hits and a hash of the final state. Components go into a Scene, the world moves their
 * objects when stepped, and the tests read transforms and rigidbodies back. Some tests share the
 * fixture's scene and world; the others build a local pair, so one run leaves no bodies behind for
 * the next.
 */
#include "engine/physics/physics_world.h"

#include <bit>
#include <random>

#include "engine/runtime/frame_loop.h"
#include "engine/scene/layers.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

using PhysicsWorldTest = PhysicsScene;

TEST_F(PhysicsWorldTest, SphereComesToRestOnABoxAtItsRadius) {
  Floor();
  GameObject& ball = Ball("ball", {0.3f, 3.0f, -0.2f});
  // Starts above the drop height of 3, so the first step replaces it. The minimum is tracked every
  // step because the final height alone would not show a dip on landing.
  float lowest = 10.0f;
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    lowest = std::min(lowest, ball.transform().position().y);
  }
  auto* rb = ball.GetComponent<Rigidbody>();
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_GT(lowest, 0.45f);  // never sank into the floor on landing
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_NEAR(ball.transform().position().x, 0.3f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RunsInsideTheFrameLoopWithFixedUpdatesBeforeEachStep) {
  struct Counter : Component {
    // Notes how many steps were complete when the update ran: 0 before the first step and 49
    // before the fiftieth.
    void FixedUpdate() override {
      ++fixed;
      stepsSeen.push_back(scene().service<PhysicsWorld>()->stepCount());
    }
    int fixed = 0;
    std::vector<long long> stepsSeen;
  };
  auto& counter = scene.CreateObject("c").AddComponent<Counter>();
  GameObject& ball = Ball("ball", {0, 10, 0});
  FrameLoop loop(scene, {.physics = &world});
  for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60);  // one second
  EXPECT_EQ(world.stepCount(), 50);
  EXPECT_EQ(counter.stepsSeen.front(), 0);
  EXPECT_EQ(counter.stepsSeen.back(), 49);
  // Free fall under the default gravity for the 50 steps.
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(scene.service<PhysicsWorld>(), &world);
}

TEST_F(PhysicsWorldTest, GravityCanBeChanged) {
  // Replaces the default instead of adding to it: 50 steps of 0.02 s at 2 units per second squared
  // give 2 along z and nothing along y.
  world.SetGravity({0, 0, 2});
  GameObject& ball = Ball("ball", {0, 0, 0});
  Steps(50);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().z, 2.0f, 1e-3f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, 0.0f, 1e-6f);
}

// A small ball fired at a thin wall must not pass through it between two steps.
TEST_F(PhysicsWorldTest, FastSmallBallIsStoppedByAThinWall) {
  struct Case {
    CollisionDetectionMode mode;
    bool stopped;
  };
  // At 100 units per second the ball covers 2 units a step, so unhindered its centre goes 2, 4, 6.
  // With radius 0.5 it reaches 4.5 after one step and spans 5.5 to 6.5 after the next, missing the
  // wall at 4.9 to 5.1. The Discrete case proves that this setup does tunnel.
  for (Case c :
       {Case{CollisionDetectionMode::Continuous, true}, Case{CollisionDetectionMode::Discrete, false}}) {
    Scene s;
    PhysicsWorld w(s);
    w.SetGravity({0, 0, 0});
    GameObject& wall = s.CreateObject("wall");
    wall.transform().SetPosition({5, 0, 0});
    wall.AddComponent<BoxCollider>().SetSize({0.2f, 10, 10});
    GameObject& ball = s.CreateObject("ball");
    auto& rb = ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    rb.SetCollisionDetectionMode(c.mode);
    rb.SetVelocity({100, 0, 0});
    for (int i = 0; i < 20; ++i) w.Step(kStep);
    if (c.stopped) {
      EXPECT_LT(ball.transform().position().x, 4.9f);
      EXPECT_LE(rb.velocity().x, 1.0f);
    } else {
      EXPECT_GT(ball.transform().position().x, 5.1f);
    }
  }
}

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestColliderOnTheGivenLayers) {
  GameObject& near = Box("near", {0, 0, 5}, {1, 1, 1});
  GameObject& far = Box("far", {0, 0, 10}, {1, 1, 1});
  GameObject& trigger = Box("trigger", {0, 0, 2}, {1, 1, 1});
  // The ray meets the trigger first, at z 1.5, yet the default query passes it by and reports the
  // next box's face at 5 - 0.5 = 4.5.
  trigger.GetComponent<BoxCollider>()->SetIsTrigger(true);
  int hidden = layers::NameToLayer("Hidden");
  near.SetLayer(hidden);

  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);

  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, ~(1u << hidden)));
  EXPECT_EQ(&hit.collider->gameObject(), &far);
  ASSERT_TRUE(
      world.Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, PhysicsWorld::kAllLayers, QueryTriggers::Collide));
  EXPECT_EQ(&hit.collider->gameObject(), &trigger);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, &hit, 4.0f));

  // A moved object is found where it is now, without a step in between.
  far.transform().SetPosition({0, 0, 20});
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, &hit, 100, ~(1u << hidden)));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TakesInComponentsEnabledBeforeItExisted) {
  Scene s;
  GameObject& floor = s.CreateObject("floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  GameObject& ball = s.CreateObject("ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  // Created after the components, so it has to collect them itself. The floor has no Rigidbody and
  // counts only as a collider.
  PhysicsWorld w(s);
  for (int i = 0; i < 150; ++i) w.Step(kStep);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(w.colliderCount(), 2);
  EXPECT_EQ(w.bodyCount(), 1);
}

// --- Determinism ---------------------------------------------------------------------------

uint64_t Mix(uint64_t h, float v) { return (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull; }

// Balls thrown into a walled pit, pushed by seeded random forces every step.
uint64_t RunScripted(uint32_t seed, int steps) {
  Scene s;
  PhysicsWorld w(s);
  auto box = [&](glm::vec3 p, glm::vec3 size) {
    GameObject& o = s.CreateObject("box");
    o.transform().SetPosition(p);
    o.AddComponent<BoxCollider>().SetSize(size);
  };
  box({0, -0.5f, 0}, {12, 1, 12});
  box({6, 2, 0}, {1, 4, 12});
  box({-6, 2, 0}, {1, 4, 12});
  box({0, 2, 6}, {12, 4, 1});
  box({0, 2, -6}, {12, 4, 1});
  std::mt19937 rng(seed);
  // Dropping 8 of the 32 random bits leaves 24, which a float holds exactly, so the result stays
  // below 1.
  auto unit = [&] { return float(rng() >> 8) * (1.0f / 16777216.0f) * 2.0f - 1.0f; };  // [-1, 1)
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 8; ++i) {
    GameObject& o = s.CreateObject("ball");
    // Braces evaluate left to right, so x draws before z on every compiler. The height spacing of
    // 1.1 exceeds the diameter of 1, so no balls overlap at the start.
    o.transform().SetPosition({unit() * 4, 1 + i * 1.1f, unit() * 4});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(1 + i % 3);
    rb.SetDrag(0.2f);
    o.AddComponent<SphereCollider>().SetRadius(0.5f);
    bodies.push_back(&rb);
  }
  for (int i = 0; i < steps; ++i) {
    for (auto* rb : bodies) rb->AddForce({unit() * 20, 0, unit() * 20});
    w.Step(0.02f);
  }
  uint64_t h = 1469598103934665603ull;
  for (auto* rb : bodies) {
    glm::vec3 p = rb->position(), v = rb->velocity(), av = rb->angularVelocity();
    glm::quat q = rb->rotation();
    // Each float goes in by its bits and in a fixed order, so even a last-digit difference in one
    // value changes the hash.
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, av.x, av.y, av.z}) h = Mix(h, f);
  }
  return h;
}

TEST(PhysicsDeterminism, SameSceneInputsAndSeedGiveTheSameState) {
  uint64_t first = RunScripted(7, 300);
  EXPECT_EQ(first, RunScripted(7, 300));
  // Without this, a hash that ignored the motion would pass the check above.
  EXPECT_NE(first, RunScripted(8, 300));
  // Recorded on x86-64 with Debian's Bullet 3.24; a change here means the simulation changed.
  EXPECT_EQ(first, 0x91a1c43da7373eaeull) << std::hex << first;
}

}  // namespace
}  // namespace engine::testing_physics
