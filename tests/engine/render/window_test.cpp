/*
 * Checks the parsing of a size option, then opens real SDL windows to test their default size, the
 * fullscreen keys and whether a hidden window counts as away. Key events are built by hand and
 * passed straight to HandleEvent, so the SDL queue plays no part in those checks.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowTest, SizeOptionParses) {
  EXPECT_EQ(ParseWindowSize("540x960"), glm::ivec2(540, 960));
  EXPECT_EQ(ParseWindowSize("1080X1920"), glm::ivec2(1080, 1920));
  // Both numbers must be present, positive and made of digits alone; 54ox960 has a letter o in
  // place of a zero.
  for (const char* bad :
       {"", "540", "x960", "540x", "540x960x2", "-540x960", "0x960", "54ox960", "540 x 960"})
    EXPECT_FALSE(ParseWindowSize(bad).has_value()) << bad;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

TEST(WindowTest, OpensPortraitAndTogglesFullscreenFromTheKeyboard) {
  auto window = Window::Open();
  EXPECT_EQ(window->size(), glm::ivec2(540, 960));
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_NE(window->sdlWindow(), nullptr);
  EXPECT_NE(window->glDescription(), "");

  EXPECT_TRUE(window->HandleEvent(Key(SDLK_F11)));
  EXPECT_TRUE(window->isFullscreen());
  // Alt with Return is the second toggle and leaves the fullscreen that F11 entered.
  EXPECT_TRUE(window->HandleEvent(Key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_FALSE(window->isFullscreen());
  // Return without Alt is reported as not handled, so the caller can still pass it on.
  EXPECT_FALSE(window->HandleEvent(Key(SDLK_RETURN)));
  SDL_Event held = Key(SDLK_F11);
  held.key.repeat = 1;
  EXPECT_FALSE(window->HandleEvent(held));  // a held key toggles once
  EXPECT_FALSE(window->isFullscreen());
}

}  // namespace
TEST(WindowTest, AHiddenWindowIsAwayAndTheDisplayRateIsNeverNegative) {
  auto window = Window::Open();
  EXPECT_FALSE(window->isAway());
  SDL_HideWindow(window->sdlWindow());
  EXPECT_TRUE(window->isAway());
  SDL_ShowWindow(window->sdlWindow());
  EXPECT_FALSE(window->isAway());
  EXPECT_GE(window->refreshRate(), 0);
  // Vsync as the driver has it: asking again answers the same way.
  EXPECT_EQ(window->SetVsync(true), window->vsync());
}

}  // namespace engine
