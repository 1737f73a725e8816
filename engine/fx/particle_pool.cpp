/*
 * Throws bursts of particles into a fixed block and steps them until they expire. Emit draws each
 * particle's values from the caller's Random and copies gravity, drag and shape into it, so Update
 * needs no BurstDef. Update removes without keeping order, so an index does not identify a
 * particle from one step to the next.
 */
#include "engine/fx/particle_pool.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::fx {
namespace {

// A unit vector within `spreadDegrees` of `axis`, spread evenly over the cap's area.
glm::vec3 InCone(glm::vec3 axis, float spreadDegrees, Random& random) {
  axis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // Area on a sphere grows evenly with height along the axis, so a uniform z fills the cap evenly;
  // 180 degrees gives [-1, 1], the whole sphere.
  float z = random.RangeFloat(cosMax, 1.0f);
  float phi = random.RangeFloat(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  // A helper parallel to the axis would give a zero cross product, which cannot be normalised.
  glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  glm::vec3 v = glm::cross(axis, u);
  return axis * z + (u * std::cos(phi) + v * std::sin(phi)) * r;
}

}  // namespace

ParticlePool::ParticlePool(std::size_t capacity) : capacity_(capacity) { particles_.reserve(capacity); }

int ParticlePool::Emit(const BurstDef& def, glm::vec3 origin, Random& random) {
  int emitted = 0;
  for (int i = 0; i < def.count; ++i) {
    if (particles_.size() >= capacity_) {
      // Counts this particle and the rest of the burst: 12 stopping at i = 5 adds 7.
      dropped_ += def.count - i;
      break;
    }
    Particle p;
    p.position = origin;
    p.velocity =
        InCone(def.direction, def.spreadDegrees, random) * random.RangeFloat(def.speedMin, def.speedMax);
    p.life = std::max(1e-3f, random.RangeFloat(def.lifeMin, def.lifeMax));
    p.size = random.RangeFloat(def.sizeMin, def.sizeMax);
    p.angle = random.RangeFloat(0.0f, glm::two_pi<float>());
    p.spin = random.RangeFloat(-def.spinMax, def.spinMax);
    p.gravity = def.gravity;
    p.drag = def.drag;
    p.shape = def.shape;
    if (!def.colors.empty())
      p.color =
          def.colors[static_cast<std::size_t>(random.RangeExclusive(0, static_cast<int>(def.colors.size())))];
    particles_.push_back(p);
    ++emitted;
  }
  return emitted;
}

void ParticlePool::Update(float dt) {
  if (dt <= 0.0f) return;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // Order does not matter to the picture, so the last one fills the hole.
      p = particles_.back();
      particles_.pop_back();
      // i stays put so that the particle just moved here is stepped too.
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    // Without the floor at 0, drag * dt above 1 would reverse the velocity.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

}  // namespace engine::fx
