#pragma once
// A touch screen without the mouse SDL would make of it: the first finger down is the primary
// pointer (button 0 and the pointer position, as a phone's game reads it) and one of the touches;
// a finger that lands while it is held changes nothing. While the finger is held the pointer
// moves `dragScale` times as far as the finger does, so a drag can be measured in another unit
// than the drawing's pixels; the touch itself stays under the finger for hit tests.
#include <glm/glm.hpp>
#include <optional>

#include "engine/input/input.h"

namespace engine {

class TouchPointer {
 public:
  void SetDragScale(float scale) { dragScale_ = scale; }
  float dragScale() const { return dragScale_; }

  void Down(Input& input, int fingerId, glm::vec2 position);
  void Move(Input& input, int fingerId, glm::vec2 position);
  void Up(Input& input, int fingerId, glm::vec2 position);

 private:
  glm::vec2 Dragged(glm::vec2 position) const { return anchor_ + (position - anchor_) * dragScale_; }

  std::optional<int> finger_;
  glm::vec2 anchor_{0.0f};
  float dragScale_ = 1.0f;
};

}  // namespace engine
