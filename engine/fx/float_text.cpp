/*
 * Derives a rising label's place, opacity and size from its age alone, and ages the pooled labels
 * until their life runs out.
 */
#include "engine/fx/float_text.h"

#include <algorithm>

namespace engine::fx {

glm::vec3 FloatText::position() const {
  float t = std::clamp(progress(), 0.0f, 1.0f);
  float eased = 1.0f - (1.0f - t) * (1.0f - t);
  return anchor + glm::vec3(0.0f, rise * eased, 0.0f);
}

float FloatText::alpha() const {
  float t = std::clamp(progress(), 0.0f, 1.0f);
  return t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f;
}

float FloatText::scale() const {
  // At progress 0.075 t is 0.5 and the scale 1.15; from 0.15 on it stays 1.
  float t = std::clamp(progress() / 0.15f, 0.0f, 1.0f);
  return 1.3f - 0.3f * t;
}

FloatTextPool::FloatTextPool(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {
  texts_.reserve(capacity_);
}

void FloatTextPool::Spawn(FloatText text) {
  // The capacity is at least 1, so a full pool has a front to erase.
  if (texts_.size() >= capacity_) texts_.erase(texts_.begin());
  texts_.push_back(std::move(text));
}

void FloatTextPool::Update(float dt) {
  if (dt <= 0.0f) return;
  for (FloatText& t : texts_) t.age += dt;
  std::erase_if(texts_, [](const FloatText& t) { return t.age >= t.life; });
}

}  // namespace engine::fx
