#pragma once
// Translates SDL's mouse and touch events into Input. SDL reports y downwards from the top left;
// the game's screen positions have y up from the bottom left.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine {

/// `windowSize` in the same units SDL reports mouse positions in; `pixelSize` the drawable size.
void FeedSdlEvent(const SDL_Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 pixelSize);

}  // namespace engine
