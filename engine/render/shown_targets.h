#pragma once
// What the overlay shows of each render target, so a camera draws its target only on the frames
// it is seen and at no more pixels than it is seen with.
#include <glm/glm.hpp>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"

namespace engine {

/// For every render target a visible quad of the batch shows: the largest size, in screen
/// pixels, its whole texture is shown at.
std::unordered_map<const Texture*, glm::vec2> ShownTargetSizes(const UiBatch& batch);

/// The size a target of `full` size is drawn at while shown at `shown` pixels: its own shape, no
/// larger than full, rounded up to steps so a page that scales in does not reallocate it each frame.
glm::ivec2 DrawnTargetSize(glm::ivec2 full, glm::vec2 shown);

}  // namespace engine
