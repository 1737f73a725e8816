#pragma once
// The scene's one-shot effects: particle bursts and rising labels, stepped every frame by game
// time. It offers itself as a scene service while enabled, so whoever wants a burst finds it with
// scene.service<engine::fx::Effects>() and nothing else has to be wired. An EffectsView in a
// canvas draws it; without one (headless) it still runs, so its lifetimes are the same everywhere.
#include <cstddef>

#include "engine/fx/float_text.h"
#include "engine/fx/particle_pool.h"
#include "engine/platform/random.h"
#include "engine/scene/component.h"

namespace engine::fx {

class Effects : public Component {
 public:
  static constexpr std::size_t kParticleCapacity = 2048;
  static constexpr std::size_t kTextCapacity = 32;

  std::string_view typeName() const override { return "Effects"; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Returns how many particles fitted.
  int Burst(const BurstDef& def, glm::vec3 at) { return particles_.Emit(def, at, random_); }
  void FloatUp(FloatText text) { texts_.Spawn(std::move(text)); }
  /// Tints the whole picture: up to `color` halfway through `duration`, then back to nothing.
  void Flash(glm::vec4 color, float duration);
  /// The tint now; alpha 0 when there is none.
  glm::vec4 flash() const;
  /// Drops everything alive (a level torn down, a scene left).
  void Clear();

  const ParticlePool& particles() const { return particles_; }
  const FloatTextPool& texts() const { return texts_; }
  bool idle() const { return particles_.alive() == 0 && texts_.alive() == 0 && flashLeft_ <= 0.0f; }

 private:
  ParticlePool particles_{kParticleCapacity};
  FloatTextPool texts_{kTextCapacity};
  glm::vec4 flashColor_{0.0f};
  float flashDuration_ = 0.0f;
  float flashLeft_ = 0.0f;
  // Its own generator: effects must not shift the game's random sequence, or a seeded run
  // would play differently with a burst on screen.
  Random random_{0x5EED, 0xF0F0};
};

}  // namespace engine::fx
