/*
 * Drains SDL's queue once per frame and passes each event in turn to the app notifications, the
 * pointer input, the key mapping and the listeners. The notifications of a frame share one
 * AppEvents, so a later focus or pause change overwrites an earlier one. The pause state outlives
 * the frame, which lets repeated reports be recognised.
 */
#include "engine/runtime/sdl_platform.h"

#include "engine/input/sdl_input.h"

namespace engine {
namespace {

void SetPaused(AppEvents& out, bool& backgrounded, bool paused) {
  // Minimising may be reported by both a window event and an app event; the second finds the state
  // already set and adds no new pause.
  if (backgrounded == paused) return;
  backgrounded = paused;
  out.pauseChanged = true;
  out.paused = paused;
}

}  // namespace

void SdlPlatform::FeedKey(const SDL_Event& e, Input& input) {
  // Only the first press is passed on, so holding Escape doesn't send it repeatedly.
  if (e.type != SDL_KEYDOWN || e.key.repeat) return;
  switch (e.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      input.KeyDown(Key::Escape);
      break;
    case SDLK_p:
      input.KeyDown(Key::P);
      break;
    default:
      break;
  }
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
  // Has to run before the queue is drained, or it would clear the input edges this frame's events
  // produce.
  input_.BeginFrame();
  glm::ivec2 windowSize{0}, pixelSize{0};
  if (window_) {
    SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
    SDL_GL_GetDrawableSize(window_, &pixelSize.x, &pixelSize.y);
    // With no drawable width reported, window units are taken as pixels, a scale of one.
    if (pixelSize.x == 0) pixelSize = windowSize;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Translate(e, events, backgrounded_);
    FeedSdlEvent(e, input_, windowSize, pixelSize);
    FeedKey(e, input_);
    for (auto& l : listeners_) l(e);
  }
  return events;
}

}  // namespace engine
