/*
 * Computes a decaying camera jitter and a one-swell scale pulse, both from timers that Update
 * moves forward.
 */
#include "engine/fx/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::fx {

void CameraShake::Kick(float amplitude, float duration) {
  if (amplitude <= 0.0f || duration <= 0.0f) return;
  // Compared with the decayed strength: halfway through, a kick of 1 is down to 0.25, so 0.3
  // replaces it and 0.2 is dropped.
  if (strength() >= amplitude) return;
  amplitude_ = amplitude;
  duration_ = duration;
  remaining_ = duration;
}

void CameraShake::Update(float dt) {
  if (!active() || dt <= 0.0f) return;
  remaining_ = std::max(0.0f, remaining_ - dt);
  // Kick leaves the clock alone, so a new kick carries on from the current phase.
  clock_ += dt;
}

float CameraShake::strength() const {
  if (!active()) return 0.0f;
  float left = remaining_ / duration_;
  return amplitude_ * left * left;
}

glm::vec3 CameraShake::offset() const {
  float s = strength();
  if (s <= 0.0f) return glm::vec3(0.0f);
  // Unrelated frequencies per axis, so the path never settles into a line; each stays in [-1, 1].
  float t = clock_ * glm::two_pi<float>();
  return s * glm::vec3(std::sin(t * 23.0f), std::sin(t * 29.0f + 1.3f), 0.5f * std::sin(t * 17.0f + 2.1f));
}

void Pulse::Trigger(float amount, float duration) {
  amount_ = amount;
  // The floor keeps scale() from dividing by zero.
  duration_ = std::max(1e-3f, duration);
  age_ = 0.0f;
}

void Pulse::Update(float dt) {
  if (dt > 0.0f) age_ = std::min(duration_, age_ + dt);
}

float Pulse::scale() const {
  if (!active()) return 1.0f;
  return 1.0f + amount_ * std::sin(glm::pi<float>() * age_ / duration_);
}

}  // namespace engine::fx
