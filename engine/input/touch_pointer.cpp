/*
 * Feeds one finger into Input as both a touch and button 0, ignoring the others until it lifts.
 */
#include "engine/input/touch_pointer.h"

namespace engine {

void TouchPointer::Down(Input& input, int fingerId, glm::vec2 position) {
  if (finger_) return;
  finger_ = fingerId;
  anchor_ = position;
  input.SetTouchPlatform(true);
  input.TouchDown(fingerId, position);
  input.ButtonDown(0, position);
}

void TouchPointer::Move(Input& input, int fingerId, glm::vec2 position) {
  if (finger_ != fingerId) return;
  input.TouchMove(fingerId, position);
  input.PointerMove(Dragged(position));
}

void TouchPointer::Up(Input& input, int fingerId, glm::vec2 position) {
  if (finger_ != fingerId) return;
  finger_.reset();
  input.TouchUp(fingerId, position);
  // Uses the same mapping as Move, so the pointer does not jump on release: anchor 100, scale 2
  // and finger 130 give 160.
  input.ButtonUp(0, Dragged(position));
}

}  // namespace engine
