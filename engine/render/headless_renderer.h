#pragma once
// The renderer of a run without a screen: the same interface, no pixels, no cost. Cameras still
// learn the pretended screen size, so projections and hit tests work the same.
#include "engine/render/renderer.h"

namespace engine {

class HeadlessRenderer : public Renderer {
 public:
  explicit HeadlessRenderer(glm::ivec2 screenSize = {540, 960});

  void Render() override;
  glm::ivec2 screenSize() const override { return screenSize_; }
  bool headless() const override { return true; }

 private:
  glm::ivec2 screenSize_;
};

}  // namespace engine
