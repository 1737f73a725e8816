/*
 * Emits bursts into pools of fixed capacity and steps them at 60 frames a second to check
 * lifetimes, capacity, launch directions and repeatability. Randomness comes from a generator
 * passed in with a fixed seed, so a run can be repeated exactly.
 */
#include "engine/fx/particle_pool.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::fx {
namespace {

// Lives between 0.3 and 0.5 s; the frame counts in the tests below are worked out from these two
// bounds.
BurstDef Sparks(int count) {
  BurstDef def;
  def.count = count;
  def.lifeMin = 0.3f;
  def.lifeMax = 0.5f;
  return def;
}

TEST(ParticlePoolTest, EveryParticleExpiresWithinItsLifetimeAndNoneOutlivesTheLongest) {
  ParticlePool pool(64);
  Random random(1);
  ASSERT_EQ(pool.Emit(Sparks(20), {0, 0, 0}, random), 20);
  EXPECT_EQ(pool.alive(), 20u);
  for (const Particle& p : pool.particles()) {
    EXPECT_GE(p.life, 0.3f);
    EXPECT_LE(p.life, 0.5f);
  }
  for (int i = 0; i < 17; ++i) pool.Update(1.0f / 60.0f);  // 0.283 s: before the shortest life
  EXPECT_EQ(pool.alive(), 20u);
  for (int i = 0; i < 14; ++i) pool.Update(1.0f / 60.0f);  // 0.517 s: past the longest
  EXPECT_EQ(pool.alive(), 0u) << "nothing is left behind";
}

TEST(ParticlePoolTest, AFullPoolDropsTheRestAndNeverGrows) {
  ParticlePool pool(50);
  Random random(2);
  // The address of the storage, compared again at the end: a pool that reallocated would normally
  // show a different one.
  const Particle* block = pool.particles().data();
  EXPECT_EQ(pool.Emit(Sparks(30), {}, random), 30);
  // 30 of the 50 slots are taken, so 20 of these fit and the other 10 are counted as dropped.
  EXPECT_EQ(pool.Emit(Sparks(30), {}, random), 20);
  EXPECT_EQ(pool.alive(), 50u);
  EXPECT_EQ(pool.dropped(), 10);
  // Slots freed by expiry are taken again, in the same block.
  for (int i = 0; i < 40; ++i) pool.Update(1.0f / 60.0f);
  ASSERT_EQ(pool.alive(), 0u);
  EXPECT_EQ(pool.Emit(Sparks(50), {}, random), 50);
  EXPECT_EQ(pool.particles().data(), block);
}

TEST(ParticlePoolTest, ABurstLeavesWithinItsConeAndFallsUnderGravity) {
  ParticlePool pool(200);
  Random random(3);
  BurstDef def = Sparks(100);
  def.direction = {0, 1, 0};
  def.spreadDegrees = 30.0f;
  // Without drag, gravity alone changes the velocity, which the last check relies on: 10 x 0.1 s
  // takes 1.0 off the upward speed.
  def.drag = 0.0f;
  def.gravity = 10.0f;
  pool.Emit(def, {1, 2, 3}, random);
  for (const Particle& p : pool.particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    float speed = glm::length(p.velocity);
    EXPECT_GE(speed, def.speedMin - 1e-4f);
    EXPECT_LE(speed, def.speedMax + 1e-4f);
    // With the cone's axis along +y, y divided by speed is the cosine of the angle to the axis.
    // Within 30 degrees it is at least about 0.866.
    EXPECT_GE(p.velocity.y / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
  }
  float vy = pool.particles()[0].velocity.y;
  pool.Update(0.1f);
  EXPECT_NEAR(pool.particles()[0].velocity.y, vy - 1.0f, 1e-4f);
}

TEST(ParticlePoolTest, TheSameSeedThrowsTheSameBurst) {
  ParticlePool a(16), b(16);
  // Separate generators with the same seed: sharing one would give the second burst later numbers
  // of the sequence.
  Random ra(7), rb(7);
  BurstDef def = Sparks(8);
  // Two colours to pick from, so the comparison covers the choice of colour as well as the
  // velocities.
  def.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  a.Emit(def, {}, ra);
  b.Emit(def, {}, rb);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
    EXPECT_EQ(a.particles()[i].color, b.particles()[i].color);
  }
}

}  // namespace
}  // namespace engine::fx
