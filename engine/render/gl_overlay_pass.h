#pragma once
// Draws the 2D overlay over the screen in submission order: one vertex upload per frame, one
// draw per run of quads that share a texture, a clip rectangle and whether they blend.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/overlay_occlusion.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_batch.h"

namespace engine::gl {

class OverlayPass {
 public:
  OverlayPass(Resources& resources, bool gles);
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  /// Into the framebuffer bound now, `screen` pixels large; without `mipmaps` every image samples
  /// its full-size level only.
  void Draw(const UiBatch& batch, glm::ivec2 screen, bool mipmaps, FrameStats& stats);
  /// A few pixels in the corner with every kind of image the interface can show (sizes of a power
  /// of two or not, each filter, wrap and mipmap choice) and a plain quad, so the driver builds
  /// their shaders before the first page needs them.
  void WarmUp(glm::ivec2 screen);
  /// The screen pixels the batch's large opaque quads will cover.
  std::vector<glm::ivec4> CoveredPixels(const UiBatch& batch, glm::ivec2 screen) {
    return occlusion_.CoveredPixels(batch, screen);
  }
  bool PageOverScreen(const UiBatch& batch, glm::ivec2 screen) {
    return occlusion_.PageOverScreen(batch, screen);
  }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    uint8_t color[4];
  };

  Resources& resources_;
  Program program_;
  Program plainProgram_;  // untextured quads
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  size_t indexQuads_ = 0;  // quads the index buffer covers
  std::vector<Vertex> vertices_;
  std::vector<const UiQuad*> kept_;  // the visible quads of the batch, in order
  std::vector<bool> solid_;          // each kept quad's: drawn without blending
  OverlayOcclusion occlusion_;
};

}  // namespace engine::gl
