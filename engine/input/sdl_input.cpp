/*
 * Translates SDL events into calls on Input. FeedSdlEvent takes the mouse and touches, KeyBindings
 * the keyboard and Gamepads the controllers; each passes over event types it does not handle, so
 * the same event can be offered to all three. Positions go through ToScreen, which scales them to
 * drawable pixels and flips y. Keyboard keys and pad buttons end in the same per-action counts in
 * Input, so a press fed as a down needs its matching up.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"

namespace engine {
namespace {

// For an 800x600 window with a 1600x1200 drawable the scale is 2, so the point (100, 50) becomes
// (200, 1200 - 100) = (200, 1100). A window without a size keeps scale 1 rather than dividing by
// zero.
glm::vec2 ToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  glm::vec2 scale =
      windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(pixelSize) / glm::vec2(windowSize) : glm::vec2(1);
  return {x * scale.x, float(pixelSize.y) - y * scale.y};
}

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Input rejects this index, so other buttons press nothing, though their events still move
      // the pointer.
      return -1;
  }
}

std::optional<Key> PadButtonAction(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Start;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::P;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::Previous;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::Next;
    default:
      return std::nullopt;
  }
}

// A Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp keeps the range
// even.
float AxisValue(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

KeyBindings::KeyBindings() {
  // Several keys may share an action, since Input counts how many are held. Tab is missing because
  // Feed handles it by itself.
  keys_ = {{SDLK_UP, Key::Up},          {SDLK_w, Key::Up},
           {SDLK_DOWN, Key::Down},      {SDLK_s, Key::Down},
           {SDLK_LEFT, Key::Left},      {SDLK_a, Key::Left},
           {SDLK_RIGHT, Key::Right},    {SDLK_d, Key::Right},
           {SDLK_SPACE, Key::Start},    {SDLK_RETURN, Key::Start},
           {SDLK_KP_ENTER, Key::Start}, {SDLK_ESCAPE, Key::Escape},
           {SDLK_AC_BACK, Key::Escape}, {SDLK_p, Key::P}};
}

void KeyBindings::Bind(Key action, std::vector<SDL_Keycode> keys) {
  // Drops the action's old keys and also takes the new keys away from whatever they stood for, so
  // a key never has two actions. Binding Start to W on the default table removes Space, Return and
  // keypad Enter from Start, and leaves Up with the arrow alone.
  std::erase_if(keys_, [&](const auto& k) {
    return k.second == action || std::find(keys.begin(), keys.end(), k.first) != keys.end();
  });
  for (SDL_Keycode key : keys) keys_.emplace_back(key, action);
}

std::optional<Key> KeyBindings::ActionOf(SDL_Keycode key) const {
  for (const auto& [code, action] : keys_)
    if (code == key) return action;
  return std::nullopt;
}

void KeyBindings::Feed(const SDL_Event& e, Input& input) const {
  // The type is tested first because `e.key` is only meaningful for key events. Repeats are
  // dropped since each would raise the held count with a single key up to lower it.
  if ((e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) || e.key.repeat) return;
  SDL_Keycode sym = e.key.keysym.sym;
  std::optional<Key> action = ActionOf(sym);
  // Set after the lookup, so it wins over any binding given to Tab.
  if (sym == SDLK_TAB) action = (e.key.keysym.mod & KMOD_SHIFT) ? Key::Previous : Key::Next;
  if ((e.key.keysym.mod & KMOD_ALT) && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) return;
  if (!action) return;
  if (e.type == SDL_KEYDOWN)
    input.KeyDown(*action);
  else
    input.KeyUp(*action);
}

std::optional<SDL_Keycode> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // SDL wants a NUL-terminated string, which a string_view does not promise, hence the copy.
  SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return key;
}

void Gamepads::CloseAll() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  // Emptied so that a second call, such as the destructor's after an explicit one, does not close
  // the same pads again.
  pads_.clear();
}

void Gamepads::Feed(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL names the device by its index here and by its instance id everywhere after.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end())
          pads_.push_back(pad);
        else
          SDL_GameControllerClose(pad);  // already open: drop the extra reference
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          // Erasing invalidates the iterator, so the loop must be left without another step.
          pads_.erase(it);
          // Input does not record which device holds an action, so keyboard keys are let go here
          // too; their later key ups stop at a count of zero.
          input.ReleaseKeys();  // what it held must not stay pushed
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (std::optional<Key> action = PadButtonAction(e.cbutton.button)) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          input.KeyDown(*action);
        else
          input.KeyUp(*action);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // One event carries one axis, so the other keeps its value from the current stick.
      glm::vec2 stick = input.stick();
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = AxisValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -AxisValue(e.caxis.value);  // SDL: down is +
      input.SetStick(stick);
      break;
    }
    default:
      break;
  }
}

#ifdef __EMSCRIPTEN__
// The runtime's: a finger held when one runtime ends is not held in the next.
TouchPointer& BrowserTouch() { return Context::Current().Own<TouchPointer>(); }
#endif

void FeedSdlEvent(const SDL_Event& e, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      input.PointerMove(ToScreen(float(e.motion.x), float(e.motion.y), windowSize, pixelSize));
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its turns with the sign reversed; undoing that keeps y > 0 as away
      // from the user, so a flipped -1 scrolls by 1.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Scroll(flip * glm::vec2(float(e.wheel.x), float(e.wheel.y)));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      input.ButtonDown(ButtonIndex(e.button.button),
                       ToScreen(float(e.button.x), float(e.button.y), windowSize, pixelSize));
      break;
    case SDL_MOUSEBUTTONUP:
      input.ButtonUp(ButtonIndex(e.button.button),
                     ToScreen(float(e.button.x), float(e.button.y), windowSize, pixelSize));
      break;
#ifdef __EMSCRIPTEN__
    case SDL_FINGERDOWN:
      // In the browser the pointer and button 0 come from this call as well as the touch. Finger
      // coordinates run from 0 to 1 across the window, so they are multiplied by its size first to
      // give ToScreen the units it expects: 0.5 across 800 is 400.
      BrowserTouch().Down(
          input, int(e.tfinger.fingerId),
          ToScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
    case SDL_FINGERMOTION:
      BrowserTouch().Move(
          input, int(e.tfinger.fingerId),
          ToScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
    case SDL_FINGERUP:
      BrowserTouch().Up(
          input, int(e.tfinger.fingerId),
          ToScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
#else
    // Touch coordinates are normalised to the window; SDL also sends the first finger as the mouse.
    case SDL_FINGERDOWN:
      // Feeds the touch alone; button 0 and the pointer follow from the mouse events SDL sends for
      // the first finger.
      input.TouchDown(int(e.tfinger.fingerId), ToScreen(e.tfinger.x * windowSize.x,
                                                        e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
    case SDL_FINGERMOTION:
      input.TouchMove(int(e.tfinger.fingerId), ToScreen(e.tfinger.x * windowSize.x,
                                                        e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
    case SDL_FINGERUP:
      input.TouchUp(int(e.tfinger.fingerId),
                    ToScreen(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y, windowSize, pixelSize));
      break;
#endif
    default:
      break;
  }
}

}  // namespace engine
