#pragma once
// A gamepad with no device: SDL's virtual joystick, opened by the game's own Gamepads as SDL
// announces it, its events read from SDL's queue and fed into an Input as the window's would be.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"

namespace testing_support {

class VirtualPad {
 public:
  /// Starts SDL's game controller subsystem and plugs the pad in; the next Pump opens it.
  VirtualPad();
  /// Unplugs it and stops the subsystem.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  /// The left stick, each axis -1 to 1, y up.
  void SetStick(glm::vec2 deflection);
  void SetButton(SDL_GameControllerButton button, bool down);
  /// Unplugs the pad (the next Pump reports it gone); Plug puts a new one in.
  void Unplug();
  void Plug();
  /// Reads SDL's queue into `input` through `pads`.
  void Pump(engine::Gamepads& pads, engine::Input& input);

 private:
  SDL_Joystick* joystick_ = nullptr;
  int index_ = -1;
  bool subsystem_ = false;
};

}  // namespace testing_support
