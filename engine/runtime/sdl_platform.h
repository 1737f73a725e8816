#pragma once
// The desktop platform: polls SDL once per frame, feeds pointer input, and turns window events
// into the app notifications a phone would send (closing is quit, losing keyboard focus is focus
// loss, minimising and restoring are pause and resume); Escape stands for the phone's back button.
// Keys reach the game as the actions they are bound to; game controllers come and go with SDL.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/runtime/systems.h"

namespace engine {

class SdlPlatform : public PlatformSystem {
 public:
  /// `window` may be null (events then come from SDL's event queue alone).
  SdlPlatform(Input& input, SDL_Window* window, KeyBindings keys = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  AppEvents PollEvents() override;

  /// Every SDL event, after the platform has looked at it (the window uses resizes and keys).
  void AddListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
  }

  /// Maps one event onto the frame's notifications; `backgrounded` carries the pause state
  /// across events. Public for tests.
  static void Translate(const SDL_Event& event, AppEvents& out, bool& backgrounded);
  /// A key event through the default bindings. Public for tests.
  static void FeedKey(const SDL_Event& event, Input& input) { KeyBindings().Feed(event, input); }

 private:
  Input& input_;
  SDL_Window* window_;
  KeyBindings keys_;
  Gamepads pads_;
  bool controllers_ = false;  // the game controller subsystem is ours to close
  bool backgrounded_ = false;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
};

/// The headless platform: no events but those a script or bot feeds into the input.
class HeadlessPlatform : public PlatformSystem {
 public:
  explicit HeadlessPlatform(Input& input) : input_(input) {}
  AppEvents PollEvents() override {
    input_.BeginFrame();
    if (feed_) feed_(input_);
    return {};
  }
  /// Called at the start of each frame, after the input's edges are cleared.
  void SetFeed(std::function<void(Input&)> feed) { feed_ = std::move(feed); }

 private:
  Input& input_;
  std::function<void(Input&)> feed_;
};

}  // namespace engine
