/*
 * Turns fed events into the state a frame's readers see. BeginFrame clears the one-frame edges,
 * the feeding calls write the new events on top, and AdvanceVirtualDrag then makes a drag from the
 * held keys and the stick, so the order matters. Snapshot and Restore copy what was fed, not the
 * drag's eased velocity or point, which AdvanceVirtualDrag carries on from its own last values.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
  for (auto& b : buttons_) {
    if (b.up) b.held = false;  // released last frame, possibly in the same frame it went down
    b.down = b.up = false;
  }
  for (KeyState& key : keys_) key.down = false;
  wheel_ = glm::vec2(0.0f);
  // Taken before the frame's events arrive, so active() can tell that the pointer moved.
  pointerAtFrameStart_ = pointer_;
  // Ended touches have had their one frame of being seen; they must go before the loop below,
  // which would turn them back into Stationary ones.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

InputState Input::Snapshot() const {
  InputState state;
  std::copy(std::begin(buttons_), std::end(buttons_), std::begin(state.buttons));
  std::copy(std::begin(keys_), std::end(keys_), std::begin(state.keys));
  state.stick = stick_;
  state.pointer = pointer_;
  state.wheel = wheel_;
  state.touches = touches_;
  return state;
}

void Input::Restore(const InputState& state) {
  std::copy(std::begin(state.buttons), std::end(state.buttons), std::begin(buttons_));
  std::copy(std::begin(state.keys), std::end(state.keys), std::begin(keys_));
  stick_ = state.stick;
  pointer_ = state.pointer;
  wheel_ = state.wheel;
  touches_ = state.touches;
}

bool Input::active() const {
  auto pressed = [](const Button& b) { return b.down || b.held || b.up; };
  // A key tapped within one frame has its count back at 0, so only `down` still shows it.
  auto keyed = [](const KeyState& k) { return k.down || k.held > 0; };
  return std::any_of(std::begin(buttons_), std::end(buttons_), pressed) ||
         std::any_of(std::begin(keys_), std::end(keys_), keyed) || glm::length(stick_) > feel_.deadZone ||
         wheel_ != glm::vec2(0.0f) || !touches_.empty() || pointer_ != pointerAtFrameStart_;
}

bool Input::IsPointerOverUi(int fingerId) const {
  if (!touchPlatform_) return IsOverUi(pointer_);
  // A negative id matches every finger, so one touch over the interface is enough.
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId || fingerId < 0)
      if (IsOverUi(t.position)) return true;
  return false;
}

void Input::ButtonDown(int button, glm::vec2 position) {
  // The pointer moves even when the button is out of range, as -1 is for a mouse button without an
  // index.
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

void Input::KeyDown(Key key) {
  keys_[Index(key)].down = true;
  ++keys_[Index(key)].held;
}

// Stops at zero because a release can come after ReleaseKeys has cleared the count; a negative
// count would swallow the next press.
void Input::KeyUp(Key key) { keys_[Index(key)].held = std::max(0, keys_[Index(key)].held - 1); }

void Input::ReleaseKeys() {
  for (KeyState& key : keys_) key.held = 0;
  stick_ = glm::vec2(0.0f);
}

void Input::AdvanceVirtualDrag(float dt) {
  // Opposite directions cancel out, and a diagonal is cut back to length 1 so it is no faster than
  // a straight push.
  glm::vec2 wanted(float(GetKey(Key::Right)) - float(GetKey(Key::Left)),
                   float(GetKey(Key::Up)) - float(GetKey(Key::Down)));
  if (glm::dot(wanted, wanted) > 1.0f) wanted = glm::normalize(wanted);
  wanted *= feel_.keySpeed;
  // Eased at a constant rate, so a tap of a key gives a short nudge and a hold a steady push.
  glm::vec2 gap = wanted - keyVelocity_;
  // With the default feel, a frame of 0.015 s steps 0.75 * 0.015 / 0.15 = 0.075, a tenth of the
  // key speed. Without a ramp the huge step reaches the target at once.
  float step = feel_.rampSeconds > 0.0f ? feel_.keySpeed * dt / feel_.rampSeconds : 1e9f;
  float gapLength = glm::length(gap);
  // Landing exactly on the target avoids overshoot and a division by a zero gap, and lets the
  // velocity reach the true zero that ends the drag below.
  keyVelocity_ = gapLength <= step ? wanted : keyVelocity_ + gap * (step / gapLength);

  glm::vec2 stick(0.0f);
  float deflection = std::min(glm::length(stick_), 1.0f);
  // Speed grows from zero at the dead zone's edge: with a zone of 0.2, a deflection of 0.6 gives
  // 0.4 / 0.8, half the stick speed.
  if (deflection > feel_.deadZone)
    stick =
        glm::normalize(stick_) * ((deflection - feel_.deadZone) / (1.0f - feel_.deadZone)) * feel_.stickSpeed;

  glm::vec2 velocity = keyVelocity_ + stick;
  bool wasActive = virtualActive_;
  virtualActive_ = glm::dot(velocity, velocity) > 0.0f;
  bool pointerHeld = GetMouseButton(0);
  // The drag's point jumps when the virtual drag takes over, at its start or from a lifted finger.
  virtualHandover_ = virtualActive_ && !pointerHeld && (!wasActive || pointerHeldBefore_);
  pointerHeldBefore_ = pointerHeld;
  virtualPosition_ += velocity * screenHeight_ * dt;
}

Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
  // A finger already listed starts over in place, so an id never appears twice.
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
    // A touch that began this frame stays Began, or readers would miss its start.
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
