/*
 * Goes through the motions of a frame without drawing: it resets the statistics, answers captures
 * with null and counts the frame.
 */
#include "engine/render/headless_renderer.h"

#include "engine/render/camera.h"

namespace engine {

// A side below 1 is raised to 1.
HeadlessRenderer::HeadlessRenderer(glm::ivec2 screenSize)
    : Renderer(false), screenSize_(glm::max(screenSize, glm::ivec2(1))) {
  Camera::SetScreenSize(screenSize_);
}

void HeadlessRenderer::Render() {
  if (!DrawsThisFrame()) return;
  stats_ = {};
  Camera::SetScreenSize(screenSize_);
  // Nothing draws the overlay here, so its contents are dropped each frame.
  overlay_.Clear();
  DeliverCapture(nullptr);
  ++frames_;
}

}  // namespace engine
