/*
 * Drives an Input from two sources and checks which actions it reports. Keyboard cases build
 * SDL_Event values by hand and pass them to KeyBindings::Feed, while pad cases change a virtual
 * device and call Pump to bring its state to Gamepads and Input. In both, BeginFrame divides the
 * frames, so GetKeyDown tells a fresh press from a key that GetKey merely reports as held.
 */
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

#include "support/virtual_pad.h"

namespace engine {
namespace {

// Everything not set here stays zero, the scancode included, so the bindings have to work from the
// key symbol.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, KeysStandForTheirActionsAndCanBeRebound) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    std::optional<Key> action;
  };
  KeyBindings keys;
  for (const Case& c :
       {Case{SDLK_UP, 0, Key::Up}, Case{SDLK_w, 0, Key::Up}, Case{SDLK_a, 0, Key::Left},
        Case{SDLK_d, 0, Key::Right}, Case{SDLK_s, 0, Key::Down}, Case{SDLK_SPACE, 0, Key::Start},
        Case{SDLK_RETURN, 0, Key::Start}, Case{SDLK_RETURN, KMOD_LALT, std::nullopt},
        Case{SDLK_ESCAPE, 0, Key::Escape}, Case{SDLK_p, 0, Key::P}, Case{SDLK_TAB, 0, Key::Next},
        Case{SDLK_TAB, KMOD_LSHIFT, Key::Previous}, Case{SDLK_q, 0, std::nullopt}}) {
    // A fresh Input for each case keeps an earlier press from showing up in a later one.
    Input in;
    keys.Feed(KeyEvent(SDL_KEYDOWN, c.key, c.mod), in);
    // Each action is checked, not just the expected one: Tab with Shift must press Previous and
    // leave Next alone, and a nullopt case must press nothing.
    for (int k = 0; k < int(Key::Count); ++k)
      EXPECT_EQ(in.GetKeyDown(Key(k)), c.action == Key(k)) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
  // A held key repeats nothing and holds until its key up.
  Input in;
  keys.Feed(KeyEvent(SDL_KEYDOWN, SDLK_w), in);
  // Ends the frame of the first press, so a GetKeyDown after this could only come from the repeat
  // event.
  in.BeginFrame();
  keys.Feed(KeyEvent(SDL_KEYDOWN, SDLK_w, 0, 1), in);
  EXPECT_FALSE(in.GetKeyDown(Key::Up));
  EXPECT_TRUE(in.GetKey(Key::Up));
  keys.Feed(KeyEvent(SDL_KEYUP, SDLK_w), in);
  EXPECT_FALSE(in.GetKey(Key::Up));

  // A rebound action loses its old keys; a key taken from another action leaves it.
  keys.Bind(Key::Up, {SDLK_i});
  // Start drops Space and Return and takes A from Left, which still keeps its arrow key.
  keys.Bind(Key::Start, {SDLK_a});
  EXPECT_EQ(keys.ActionOf(SDLK_i), Key::Up);
  EXPECT_EQ(keys.ActionOf(SDLK_w), std::nullopt);
  EXPECT_EQ(keys.ActionOf(SDLK_UP), std::nullopt);
  EXPECT_EQ(keys.ActionOf(SDLK_a), Key::Start);
  EXPECT_EQ(keys.ActionOf(SDLK_SPACE), std::nullopt);
  EXPECT_EQ(keys.ActionOf(SDLK_LEFT), Key::Left);
}

TEST(SdlInputTest, KeyNamesAsSdlSpellsThemInAnyCase) {
  EXPECT_EQ(KeyFromName("W"), SDLK_w);
  EXPECT_EQ(KeyFromName("w"), SDLK_w);
  EXPECT_EQ(KeyFromName("Up"), SDLK_UP);
  EXPECT_EQ(KeyFromName("space"), SDLK_SPACE);
  EXPECT_EQ(KeyFromName("Return"), SDLK_RETURN);
  EXPECT_EQ(KeyFromName("Left Shift"), SDLK_LSHIFT);
  EXPECT_EQ(KeyFromName("F5"), SDLK_F5);
  EXPECT_EQ(KeyFromName("Jump"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

// A pad with no device: plugged in, used, pulled out mid-push and plugged in again.
TEST(SdlInputTest, GamepadsComeAndGoAndDriveTheStickAndActions) {
  testing_support::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  Gamepads pads;
  Input in;
  pad.Pump(pads, in);
  EXPECT_EQ(pads.count(), 1);

  // This push is about 1.12 long, so reading it back unchanged also shows that the stick is not
  // clamped to a unit circle.
  pad.SetStick({0.5f, 1.0f});
  pad.Pump(pads, in);
  EXPECT_NEAR(in.stick().x, 0.5f, 1e-3f);
  EXPECT_NEAR(in.stick().y, 1.0f, 1e-3f);  // up is up

  struct Case {
    SDL_GameControllerButton button;
    Key action;
  };
  for (const Case& c :
       {Case{SDL_CONTROLLER_BUTTON_A, Key::Start}, Case{SDL_CONTROLLER_BUTTON_B, Key::Escape},
        Case{SDL_CONTROLLER_BUTTON_START, Key::P}, Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Next}}) {
    in.BeginFrame();
    pad.SetButton(c.button, true);
    pad.Pump(pads, in);
    EXPECT_TRUE(in.GetKeyDown(c.action)) << SDL_GameControllerGetStringForButton(c.button);
    in.BeginFrame();
    pad.SetButton(c.button, false);
    pad.Pump(pads, in);
    EXPECT_FALSE(in.GetKey(c.action)) << SDL_GameControllerGetStringForButton(c.button);
  }

  // Held through the unplugging, with the stick still pushed from earlier, so both have something
  // to release.
  pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad.Pump(pads, in);
  EXPECT_TRUE(in.GetKey(Key::Up));
  in.BeginFrame();
  pad.Unplug();
  pad.Pump(pads, in);
  EXPECT_EQ(pads.count(), 0);
  EXPECT_EQ(in.stick(), glm::vec2(0.0f));  // nothing stays pushed by a pad that is gone
  EXPECT_FALSE(in.GetKey(Key::Up));

  pad.Plug();
  pad.Pump(pads, in);
  EXPECT_EQ(pads.count(), 1);
  pad.SetStick({-1.0f, 0.0f});
  pad.Pump(pads, in);
  EXPECT_NEAR(in.stick().x, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
