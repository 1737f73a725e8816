// The physics step of a level-sized world: a course of static boxes, kinematic platforms and
// hammers on the move, and a few dynamic balls rolling about and touching things.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/math/euler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// Counts contacts the way the game's ball does, so delivery is part of the cost.
class TouchCounter : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { ++open; }
  // Reads the contact's data too, so filling in the collision is part of the measured step.
  void OnCollisionStay(const Collision& c) override { speed += glm::length(c.relativeVelocity); }
  void OnCollisionExit(const Collision&) override { --open; }
  int open = 0;
  float speed = 0;
};

struct Course {
  explicit Course(int statics, int kinematics, int balls) : world(scene) {
    // The fixed seed gives each run the same course. Dropping 8 of the 32 random bits leaves 24,
    // which a float holds exactly, so unit() stays in [0, 1) and never rounds up to 1.
    std::mt19937 rng(1);
    auto unit = [&] { return float(rng() >> 8) / 16777216.0f; };
    // Floors of 2x2 tiles in strips, with a wall or obstacle every other tile.
    int placed = 0;
    for (int i = 0; placed < statics; ++i) {
      float x = float(i % 6) * 2.0f - 5.0f, z = float(i / 6) * 2.0f;
      Box({x, -0.5f, z}, {2, 1, 2});
      // The count is checked again between floor tile and obstacle, so the course ends on exactly
      // `statics` boxes.
      if (++placed < statics && i % 2 == 0) {
        Box({x + unit() - 0.5f, 0.5f + unit(), z}, {0.3f + unit(), 1 + unit(), 0.3f + unit()});
        ++placed;
      }
    }
    // A row is six tiles and three obstacles, nine boxes over 2 units of z: 500 statics make a
    // course about 111 long.
    float length = float(statics) / 9.0f * 2.0f;
    for (int i = 0; i < kinematics; ++i) {
      GameObject& o =
          Box({float(i % 3) * 4 - 4, 0.6f, length * (i + 0.5f) / float(kinematics)}, {2.5f, 0.4f, 0.6f});
      auto& rb = o.AddComponent<Rigidbody>();
      rb.SetIsKinematic(true);
      rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
      // The start position is kept as the centre of the swing, and the random phase keeps the
      // movers out of step with each other.
      movers.push_back({&rb, o.transform().position(), unit() * 6.28f});
    }
    for (int i = 0; i < balls; ++i) {
      GameObject& o = scene.CreateObject("ball");
      o.transform().SetPosition({unit() * 8 - 4, 0.5f, unit() * length});
      auto& rb = o.AddComponent<Rigidbody>();
      rb.SetMass(5);
      rb.SetDrag(0.2f);
      rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
      o.AddComponent<SphereCollider>().SetRadius(0.5f);
      o.AddComponent<TouchCounter>();
      this->balls.push_back(&rb);
    }
    // One simulated second, so that the first contacts are made before timing starts.
    for (int i = 0; i < 50; ++i) Step();  // settle
  }

  GameObject& Box(glm::vec3 p, glm::vec3 size) {
    GameObject& o = scene.CreateObject("box");
    o.transform().SetPosition(p);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  void Step() {
    t += 0.02f;
    for (auto& m : movers) {
      // The target comes from home and the clock, not from the current position, so errors don't
      // add up into drift.
      m.body->MovePosition(m.home + glm::vec3(std::sin(t + m.phase) * 1.5f, 0, 0));
      m.body->MoveRotation(math::Euler(0, std::sin(t * 0.7f + m.phase) * 40, 0));
    }
    for (size_t i = 0; i < balls.size(); ++i) {
      Rigidbody* rb = balls[i];
      // A turning push, shifted by each ball's index, keeps the balls rolling and their contacts
      // changing.
      rb->AddForce({std::sin(t * 1.3f + float(i)) * 60, 0, std::cos(t * 0.9f + float(i)) * 60});
      // A ball that rolled off the edge goes back over the floor with its falling speed cleared;
      // otherwise it would drop forever and touch nothing.
      if (rb->position().y < -5) {
        rb->transform().SetPosition({0, 1, float(i) * 3});
        rb->SetVelocity({});
      }
    }
    world.Step(0.02f);
  }

  struct Mover {
    Rigidbody* body;
    glm::vec3 home;
    float phase;
  };
  // The scene is declared before the world, which is built from it and is destroyed first.
  Scene scene;
  PhysicsWorld world;
  std::vector<Mover> movers;
  std::vector<Rigidbody*> balls;
  float t = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
  Course course(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  for (auto _ : state) course.Step();
  state.counters["pairs"] = float(course.world.contactPairCount());
  state.counters["colliders"] = float(course.world.colliderCount());
  float speed = 0;
  // The division sits inside the loop, so a course without balls reports 0 and never divides by
  // zero.
  for (auto* b : course.balls) speed += glm::length(b->velocity()) / float(course.balls.size());
  state.counters["speed"] = speed;
}
// The one-ball and the statics-only rows show what the balls and movers add to the first row; the
// last one scales the course up.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"static", "kinematic", "dynamic"})
    ->Args({500, 30, 10})
    ->Args({500, 30, 1})
    ->Args({500, 0, 0})
    ->Args({2000, 60, 10})
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsInterpolate(benchmark::State& state) {
  Course course(500, 30, 10);
  float alpha = 0;
  for (auto _ : state) {
    // Sweeps the blend factor in tenths and wraps to 0. No step runs in between, so only the
    // blending is timed.
    alpha = alpha > 0.9f ? 0.0f : alpha + 0.1f;
    course.world.Interpolate(alpha);
  }
}
BENCHMARK(BM_PhysicsInterpolate)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Course course(500, 30, 10);
  int i = 0;
  RaycastHit hit;
  for (auto _ : state) {
    ++i;
    // Rays fall from height 5 onto the floor. As 10 and 97 share no factor, 970 different rays
    // pass before one repeats.
    benchmark::DoNotOptimize(course.world.Raycast({float(i % 10) - 5, 5, float(i % 97)}, {0, -1, 0}, &hit));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
