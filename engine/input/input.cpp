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
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

InputState Input::Snapshot() const {
  InputState state;
  std::copy(std::begin(buttons_), std::end(buttons_), std::begin(state.buttons));
  std::copy(std::begin(keysDown_), std::end(keysDown_), std::begin(state.keysDown));
  state.pointer = pointer_;
  state.wheel = wheel_;
  state.touches = touches_;
  return state;
}

void Input::Restore(const InputState& state) {
  std::copy(std::begin(state.buttons), std::end(state.buttons), std::begin(buttons_));
  std::copy(std::begin(state.keysDown), std::end(state.keysDown), std::begin(keysDown_));
  pointer_ = state.pointer;
  wheel_ = state.wheel;
  touches_ = state.touches;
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
