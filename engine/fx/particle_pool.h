#pragma once
// Short-lived particles in world space, kept in one block reserved up front: bursts never
// allocate, a full pool drops what does not fit, and an expired particle is gone the same step.
#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/platform/random.h"

namespace engine::fx {

enum class ParticleShape {
  kDot,    // a soft round spark, facing the camera
  kPaper,  // a flat rectangle turning as it falls (confetti)
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float size = 0.1f;   // world units across
  float angle = 0.0f;  // radians, on screen
  float spin = 0.0f;   // radians per second
  float age = 0.0f;
  float life = 1.0f;
  float gravity = 0.0f;  // units per second squared, along -y
  float drag = 0.0f;     // fraction of the speed lost per second
  ParticleShape shape = ParticleShape::kDot;

  /// 0 at birth, 1 when it expires.
  float progress() const { return life > 0.0f ? age / life : 1.0f; }
};

/// What one burst throws: speeds, lifetimes and sizes are uniform in [min, max].
struct BurstDef {
  int count = 12;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spreadDegrees = 180.0f;  // half angle of the cone around direction
  float speedMin = 2.0f, speedMax = 4.0f;
  float lifeMin = 0.35f, lifeMax = 0.6f;
  float sizeMin = 0.08f, sizeMax = 0.16f;
  float gravity = 9.8f;
  float drag = 1.5f;
  float spinMax = 0.0f;  // radians per second, either way
  ParticleShape shape = ParticleShape::kDot;
  /// Each particle takes one of these; white when empty.
  std::vector<glm::vec4> colors;
};

class ParticlePool {
 public:
  explicit ParticlePool(std::size_t capacity);

  /// Throws `def.count` particles from `origin`; returns how many fitted.
  int Emit(const BurstDef& def, glm::vec3 origin, Random& random);
  /// Ages and moves every particle by `dt` seconds; the expired ones are removed.
  void Update(float dt);
  void Clear() { particles_.clear(); }

  std::span<const Particle> particles() const { return particles_; }
  std::size_t alive() const { return particles_.size(); }
  std::size_t capacity() const { return capacity_; }
  /// Particles a full pool could not take, since it was made.
  long long dropped() const { return dropped_; }

 private:
  std::size_t capacity_;
  std::vector<Particle> particles_;
  long long dropped_ = 0;
};

}  // namespace engine::fx
