#include "game/bot/pilot_device.h"

#include <cmath>

#include "engine/input/input.h"

void KeysDevice::Tap(engine::Input& input) {
  input.KeyDown(engine::Key::Start);
  input.KeyUp(engine::Key::Start);
}

void KeysDevice::Back(engine::Input& input) {
  input.KeyDown(engine::Key::Escape);
  input.KeyUp(engine::Key::Escape);
}

void KeysDevice::Push(engine::Input& input, glm::vec2 drag) {
  // Pressed past a third of a key's push, let go below a sixth: a key held on and off at the
  // edge would only stutter.
  constexpr float kPress = 1.0f / 3.0f, kRelease = 1.0f / 6.0f;
  const engine::Key keys[2][2] = {{engine::Key::Left, engine::Key::Right},
                                  {engine::Key::Down, engine::Key::Up}};
  for (int axis = 0; axis < 2; ++axis) {
    float share = drag[axis] / full_;
    int want = held_[axis];
    if (std::abs(share) < kRelease || (held_[axis] != 0 && share * float(held_[axis]) < 0.0f)) want = 0;
    if (std::abs(share) > kPress) want = share > 0.0f ? 1 : -1;
    if (want == held_[axis]) continue;
    if (held_[axis] != 0) input.KeyUp(keys[axis][held_[axis] > 0]);
    if (want != 0) input.KeyDown(keys[axis][want > 0]);
    held_[axis] = want;
  }
}
