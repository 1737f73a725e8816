/*
 * Steps particles, labels and a screen flash by the scene's delta time, and registers with the
 * scene while enabled so others can reach them.
 */
#include "engine/fx/effects.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/scene/scene.h"

namespace engine::fx {

void Effects::OnEnable() { scene().SetService<Effects>(this); }

void Effects::OnDisable() {
  // Another instance may have registered since; its entry must stay.
  if (scene().service<Effects>() == this) scene().SetService<Effects>(nullptr);
  Clear();
}

void Effects::Update() {
  float dt = scene().time().deltaTime;
  particles_.Update(dt);
  texts_.Update(dt);
  if (dt > 0.0f) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
}

void Effects::Flash(glm::vec4 color, float duration) {
  if (duration <= 0.0f) return;
  flashColor_ = color;
  flashDuration_ = duration;
  flashLeft_ = duration;
}

glm::vec4 Effects::flash() const {
  if (flashLeft_ <= 0.0f) return glm::vec4(0.0f);
  float t = 1.0f - flashLeft_ / flashDuration_;
  // Alpha follows half a sine: with a quarter of the time left, t is 0.75 and alpha about 0.71 of
  // full.
  return {flashColor_.x, flashColor_.y, flashColor_.z, flashColor_.w * std::sin(glm::pi<float>() * t)};
}

void Effects::Clear() {
  particles_.Clear();
  texts_.Clear();
  flashLeft_ = 0.0f;
}

}  // namespace engine::fx
