#pragma once
// Short labels ("+10") that rise from a point in the world and fade. A fixed number live at once:
// a new one past the cap takes the place of the oldest.
#include <cstddef>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine::fx {

struct FloatText {
  std::string text;
  glm::vec3 anchor{0.0f};  // world point it rises from
  glm::vec4 color{1.0f};
  float height = 0.5f;  // world units the text is tall
  float rise = 1.0f;    // world units it climbs over its life
  float age = 0.0f;
  float life = 0.9f;

  float progress() const { return life > 0.0f ? age / life : 1.0f; }
  /// Where it stands now: eased up from the anchor, quick at first.
  glm::vec3 position() const;
  /// Opaque for the first half, then fading to nothing.
  float alpha() const;
  /// A quick swell as it appears: 1.3 at birth settling to 1.
  float scale() const;
};

class FloatTextPool {
 public:
  explicit FloatTextPool(std::size_t capacity);

  void Spawn(FloatText text);
  void Update(float dt);
  void Clear() { texts_.clear(); }

  std::span<const FloatText> texts() const { return texts_; }
  std::size_t alive() const { return texts_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::vector<FloatText> texts_;  // oldest first
};

}  // namespace engine::fx
