/*
 * Turns one SDL event into the matching call on Input. Mouse and finger positions both pass
 * through ToScreen, so they end up in the same pixel space. Event types without a case are
 * ignored.
 */
#include "engine/input/sdl_input.h"

namespace engine {
namespace {

glm::vec2 ToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  // A window with no width or height falls back to scale 1 instead of dividing by zero.
  glm::vec2 scale =
      windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(pixelSize) / glm::vec2(windowSize) : glm::vec2(1);
  // With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
  // 1100).
  return {x * scale.x, float(pixelSize.y) - y * scale.y};
}

// SDL numbers the middle button before the right one, so the indices are mapped by name. Any other
// button becomes -1, for which Input records the position but no press.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void FeedSdlEvent(const SDL_Event& e, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      input.PointerMove(ToScreen(float(e.motion.x), float(e.motion.y), windowSize, pixelSize));
      break;
    case SDL_MOUSEWHEEL: {
      // SDL reports negated amounts when the direction is flipped; this turns them back.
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
    // Touch coordinates are normalised to the window; SDL also sends the first finger as the mouse.
    case SDL_FINGERDOWN:
      // Multiplying by the window size gives the units ToScreen expects.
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
    default:
      break;
  }
}

}  // namespace engine
