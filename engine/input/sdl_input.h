#pragma once
// Translates SDL's mouse, touch, key and game controller events into Input. SDL reports y
// downwards from the top left; the game's screen positions have y up from the bottom left.
#include <SDL.h>

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/touch_pointer.h"

namespace engine {

#ifdef __EMSCRIPTEN__
/// The page's touch screen: with SDL's own mouse from touches turned off, fingers reach the game
/// through this pointer. The current context's.
TouchPointer& BrowserTouch();
#endif

/// `windowSize` in the same units SDL reports mouse positions in; `pixelSize` the drawable size.
void FeedSdlEvent(const SDL_Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize);

/// The keyboard keys that stand for each action. Tab and Shift+Tab always step the focus, and
/// Alt+Enter is the window's, never the starting tap.
class KeyBindings {
 public:
  /// Arrows and WASD, Space and Enter, Escape (and a phone's back button) and P.
  KeyBindings();
  /// `keys` stand for `action` from now on, in place of the ones it had.
  void Bind(Key action, std::vector<SDL_Keycode> keys);
  std::optional<Key> ActionOf(SDL_Keycode key) const;
  /// Key downs and ups (auto-repeat not counted) as their actions.
  void Feed(const SDL_Event& event, Input& input) const;

 private:
  std::vector<std::pair<SDL_Keycode, Key>> keys_;
};

/// The key SDL calls `name` ("W", "Up", "Space", "Return", "Left Shift", "F5"), in any case.
std::optional<SDL_Keycode> KeyFromName(std::string_view name);

/// Game controllers, opened as SDL announces them and closed when they go, at any time. The
/// left stick is Input's stick; A is Start, B is back (Escape), Start pauses (P), the D-pad is
/// the four directions and the shoulders step the focus.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads() { CloseAll(); }
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  void Feed(const SDL_Event& event, Input& input);
  void CloseAll();
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  std::vector<SDL_GameController*> pads_;
};

}  // namespace engine
