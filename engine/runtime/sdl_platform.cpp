/*
 * Drains SDL's event queue once per frame and sums up what happened to the app in one AppEvents.
 * Each event goes through Translate for quit, pause and focus, then to pointer, key and pad input,
 * and last to the listeners, which therefore see input already updated. The pause state is kept in
 * backgrounded_ between frames, so a repeated event can be told from a real change.
 */
#include "engine/runtime/sdl_platform.h"

#include <utility>

namespace engine {
namespace {

void SetPaused(AppEvents& out, bool& backgrounded, bool paused) {
  // Minimising and then entering the background reports one pause, as the second call finds the
  // state unchanged. A minimise and a restore within one poll leave pauseChanged true and paused
  // false: the last change wins.
  if (backgrounded == paused) return;
  backgrounded = paused;
  out.pauseChanged = true;
  out.paused = paused;
}

}  // namespace

SdlPlatform::SdlPlatform(Input& input, SDL_Window* window, KeyBindings keys)
    : input_(input), window_(window), keys_(std::move(keys)) {
  // Pads already plugged in are announced as added by the first poll.
  controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPlatform::~SdlPlatform() {
  // Pads are closed while the controller subsystem they belong to is still up.
  pads_.CloseAll();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPlatform::Translate(const SDL_Event& e, AppEvents& out, bool& backgrounded) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.quitRequested = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(out, backgrounded, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(out, backgrounded, false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quitRequested = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.focusChanged = true;
          out.focused = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.focusChanged = true;
          out.focused = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(out, backgrounded, true);
          break;
        // Restoring from maximised is no resume: only a window that was minimised comes back.
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(out, backgrounded, false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

AppEvents SdlPlatform::PollEvents() {
  AppEvents events;
  // Must come before the loop: it clears the last frame's edges and would otherwise wipe the
  // presses just fed.
  input_.BeginFrame();
  glm::ivec2 windowSize{0}, pixelSize{0};
  if (window_) {
    SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(window_, &pixelSize.x, &pixelSize.y);
    // Without a drawable size, an 800x600 window counts as 800x600 pixels.
    if (pixelSize.x == 0) pixelSize = windowSize;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Translate(e, events, backgrounded_);
    FeedSdlEvent(e, input_, windowSize, pixelSize);
    keys_.Feed(e, input_);
    pads_.Feed(e, input_);
    // Keys let go while another window has the keyboard never arrive here.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseKeys();
    for (auto& l : listeners_) l(e);
  }
  return events;
}

}  // namespace engine
