/*
 * Checks how SDL events reach the engine, at three levels. Translate turns window and quit events
 * into AppEvents, with a backgrounded flag that the caller keeps between calls. FeedKey passes key
 * presses to Input. The last test runs a whole SdlPlatform against a virtual pad, where PollEvents
 * does the work and Input shows the result.
 */
#include "engine/runtime/sdl_platform.h"

#include <gtest/gtest.h>

#include "support/virtual_pad.h"

namespace engine {
namespace {

SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

TEST(SdlPlatformTest, WindowEventsBecomeAppNotifications) {
  struct Case {
    std::vector<SDL_Event> events;
    bool quit, pauseChanged, paused, focusChanged, focused;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Paused and focused hold their starting values, false and true, unless an event changes them,
  // which is why the quit cases still expect focus. In the last case both events go into one
  // AppEvents, and the second minimise must not undo the first.
  std::vector<Case> cases = {
      {{quit}, true, false, false, false, true},
      {{WindowEvent(SDL_WINDOWEVENT_CLOSE)}, true, false, false, false, true},
      {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false, false, true, false},
      {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, false, true, true, false, true},
      {{WindowEvent(SDL_WINDOWEVENT_RESTORED)}, false, false, false, false, true},  // from maximised
      {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
       false,
       true,
       true,
       false,
       true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    AppEvents out;
    bool backgrounded = false;
    for (auto& e : cases[i].events) SdlPlatform::Translate(e, out, backgrounded);
    EXPECT_EQ(out.quitRequested, cases[i].quit) << i;
    EXPECT_EQ(out.pauseChanged, cases[i].pauseChanged) << i;
    EXPECT_EQ(out.paused, cases[i].paused) << i;
    EXPECT_EQ(out.focusChanged, cases[i].focusChanged) << i;
    EXPECT_EQ(out.focused, cases[i].focused) << i;
  }
}

TEST(SdlPlatformTest, MinimiseThenRestoreIsPauseThenResume) {
  // The flag outlives each AppEvents: it is what tells a restore after a minimise, which resumes,
  // from a restore after a maximise, which reports nothing.
  bool backgrounded = false;
  AppEvents first;
  SdlPlatform::Translate(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), first, backgrounded);
  EXPECT_TRUE(first.pauseChanged && first.paused);
  AppEvents second;
  SdlPlatform::Translate(WindowEvent(SDL_WINDOWEVENT_RESTORED), second, backgrounded);
  EXPECT_TRUE(second.pauseChanged);
  EXPECT_FALSE(second.paused);
}

TEST(SdlPlatformTest, EscapeTheBackButtonAndPReachTheGameOncePerPress) {
  auto key = [](SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  };
  struct Case {
    SDL_Event event;
    bool escape, p;
  };
  const Case cases[] = {
      {key(SDLK_ESCAPE), true, false}, {key(SDLK_AC_BACK), true, false},
      {key(SDLK_p), false, true},      {key(SDLK_ESCAPE, true), false, false},  // held: no second press
      {key(SDLK_q), false, false},
  };
  for (const Case& c : cases) {
    Input input;
    // Starting a frame drops the presses of the one before, so it has to come before the key is
    // fed.
    input.BeginFrame();
    SdlPlatform::FeedKey(c.event, input);
    EXPECT_EQ(input.GetKeyDown(Key::Escape), c.escape) << c.event.key.keysym.sym;
    EXPECT_EQ(input.GetKeyDown(Key::P), c.p) << c.event.key.keysym.sym;
    // No key-up was fed: the press ends just because a new frame starts.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::P));  // one frame only
  }
}

// The window's platform opens a pad that is already plugged in and reads it with the rest; a
// lost keyboard focus lets go of everything held.
TEST(SdlPlatformTest, APadPluggedInBeforeStartIsReadAndFocusLossLetsGo) {
  // Declared before the platform, so it is there when the platform starts and is destroyed after
  // it.
  testing_support::VirtualPad pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  Input input;
  SdlPlatform platform(input, nullptr);
  platform.PollEvents();
  pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  pad.SetStick({0, 1});
  // SDL applies state set on a virtual joystick at its next update, so without this call the poll
  // could miss the press and the stick.
  SDL_JoystickUpdate();
  platform.PollEvents();
  EXPECT_TRUE(input.GetKeyDown(Key::Start));
  // SDL carries stick axes as 16-bit integers, so full deflection need not come back as exactly 1.
  EXPECT_NEAR(input.stick().y, 1.0f, 1e-3f);
  SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_PushEvent(&lost);
  platform.PollEvents();
  // The pad's button and stick were never released, so only the focus loss can have cleared them.
  EXPECT_FALSE(input.GetKey(Key::Start));
  EXPECT_EQ(input.stick(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
