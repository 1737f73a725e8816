#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
  for (auto& b : buttons_) {
    if (b.up) b.held = false;  // released last frame, possibly in the same frame it went down
    b.down = b.up = false;
  }
  for (bool& key : keysDown_) key = false;
  wheel_ = glm::vec2(0.0f);
  pointerAtFrameStart_ = pointer_;
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

bool Input::active() const {
  auto pressed = [](const Button& b) { return b.down || b.held || b.up; };
  return std::any_of(std::begin(buttons_), std::end(buttons_), pressed) ||
         std::any_of(std::begin(keysDown_), std::end(keysDown_), [](bool k) { return k; }) ||
         wheel_ != glm::vec2(0.0f) || !touches_.empty() || pointer_ != pointerAtFrameStart_;
}

bool Input::IsPointerOverUi(int fingerId) const {
  if (!touchPlatform_) return IsOverUi(pointer_);
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId || fingerId < 0)
      if (IsOverUi(t.position)) return true;
  return false;
}

void Input::ButtonDown(int button, glm::vec2 position) {
  pointer_ = position;
  if (!Valid(button)) return;
  buttons_[button].down = true;
  buttons_[button].held = true;
}

void Input::ButtonUp(int button, glm::vec2 position) {
  pointer_ = position;
  if (!Valid(button)) return;
  // A press and release inside one frame still reads as held for that frame, so a quick tap
  // is seen by whoever polls "held"; the next frame clears it.
  if (!buttons_[button].down) buttons_[button].held = false;
  buttons_[button].up = true;
}

Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    t->phase = TouchPhase::Began;
    return;
  }
  touches_.push_back({fingerId, position, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
  if (Touch* t = FindTouch(fingerId)) {
    t->position = position;
    t->phase = TouchPhase::Ended;
  }
}

}  // namespace engine
