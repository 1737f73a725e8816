#pragma once
// What the UI canvas needs from a renderer: textures made from pixels, and quads drawn in
// submission order after the 3D scene. The GL renderer implements it; headless runs use
// NullUiPainter, so layout and hit-testing work the same with nothing drawn.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::ui {

/// A texture as the painter knows it; id 0 is "no texture" (plain white).
struct TextureHandle {
  uint32_t id = 0;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return id != 0; }
};

struct UiQuad {
  glm::vec2 min{0.0f};          // window pixels, origin bottom left, y up
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f, 0.0f};  // texture coordinates, (0,0) = top left of the image
  glm::vec2 uvMax{1.0f, 1.0f};
  glm::vec4 color{1.0f};        // tint, straight alpha
  TextureHandle texture;
  glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // minX, minY, maxX, maxY in window pixels
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  /// `rgba`: width*height*4 bytes, rows from the top, straight alpha.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  /// Queued for this frame, drawn in order over the 3D scene.
  virtual void DrawQuad(const UiQuad& quad) = 0;
};

class NullUiPainter : public UiPainter {
 public:
  TextureHandle CreateTexture(int width, int height, const uint8_t*) override {
    return {++next_, width, height};
  }
  void DestroyTexture(TextureHandle) override {}
  void DrawQuad(const UiQuad&) override {}

 private:
  uint32_t next_ = 0;
};

}  // namespace engine::ui
