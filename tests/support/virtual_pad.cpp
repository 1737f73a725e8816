/*
 * Plays a gamepad through an SDL virtual joystick: the setters change its state, and Pump turns
 * that into SDL events and feeds them to Gamepads. While joystick_ is null, the setters do
 * nothing.
 */
#include "support/virtual_pad.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

VirtualPad::VirtualPad() {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (subsystem_) Plug();
}

VirtualPad::~VirtualPad() {
  Unplug();
  // Empties the queue so leftover events don't reach whoever polls SDL next.
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::Plug() {
  if (joystick_) return;
  // A game controller's layout: its axes and buttons in SDL's controller order.
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
}

void VirtualPad::Unplug() {
  if (!joystick_) return;
  // Read before closing, which invalidates the pointer.
  SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // Device indices shift as joysticks come and go, so the instance id finds the pad, not index_.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

void VirtualPad::SetStick(glm::vec2 deflection) {
  if (!joystick_) return;
  // Clamping keeps the result within Sint16: 0.5 gives 16384, -2 gives -32767.
  auto value = [](float v) { return Sint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, value(deflection.x));
  // SDL's y axis points down, so full up is sent as -32767.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, value(-deflection.y));
}

void VirtualPad::SetButton(SDL_GameControllerButton button, bool down) {
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::Pump(engine::Gamepads& pads, engine::Input& input) {
  SDL_JoystickUpdate();
  SDL_Event e;
  while (SDL_PollEvent(&e)) pads.Feed(e, input);
}

}  // namespace testing_support
