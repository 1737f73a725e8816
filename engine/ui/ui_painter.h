#pragma once
// What the UI canvas needs from a renderer: textures made from pixels, and quads drawn in
// submission order after the 3D scene. The GL renderer implements it; headless runs use
// NullUiPainter, so layout and hit-testing work the same with nothing drawn.
#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine::ui {

/// A texture as the painter knows it; id 0 is "no texture" (plain white).
struct TextureHandle {
  uint32_t id = 0;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TextureHandle&) const = default;
};

struct UiQuad {
  glm::vec2 min{0.0f};  // window pixels, origin bottom left, y up
  glm::vec2 max{0.0f};
  // Texture coordinates, (0,0) = top left of the image: uvMin belongs to the top-left corner
  // (min.x, max.y), uvMax to the bottom-right corner (max.x, min.y).
  glm::vec2 uvMin{0.0f, 0.0f};
  glm::vec2 uvMax{1.0f, 1.0f};
  glm::vec4 color{1.0f};  // tint, straight alpha
  TextureHandle texture;
  glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // minX, minY, maxX, maxY in window pixels

  // Shapes a box cannot carry (turned widgets, radial fills): when set, the quad is the two
  // triangles (0, 1, 2) and (0, 2, 3) of `corners` (window pixels, bottom-left, bottom-right,
  // top-right, top-left for an unturned box), each corner with its own texture coordinate.
  // min/max then hold the corners' bounds and uvMin/uvMax those of corners 3 and 1, so a
  // painter that ignores the corners still draws the right area.
  bool useCorners = false;
  glm::vec2 corners[4]{};
  glm::vec2 cornerUv[4]{};
};

class UiPainter {
 public:
  UiPainter() : serial_(NextSerial()) {}
  virtual ~UiPainter() = default;

  /// `rgba`: width*height*4 bytes, rows from the top, straight alpha.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  /// Queued for this frame, drawn in order over the 3D scene.
  virtual void DrawQuad(const UiQuad& quad) = 0;
  /// A painter that shows nothing (headless): the canvas then skips building what it would draw.
  virtual bool drawsNothing() const { return false; }

  /// Unique per painter in the process, so a texture made by one is never shown by another
  /// that happens to live at the same address later.
  uint64_t serial() const { return serial_; }

 private:
  static uint64_t NextSerial() {
    static std::atomic<uint64_t> next{0};
    return ++next;
  }
  uint64_t serial_;
};

class NullUiPainter : public UiPainter {
 public:
  TextureHandle CreateTexture(int width, int height, const uint8_t*) override {
    return {++next_, width, height};
  }
  void DestroyTexture(TextureHandle) override {}
  void DrawQuad(const UiQuad&) override {}
  bool drawsNothing() const override { return true; }

 private:
  uint32_t next_ = 0;
};

}  // namespace engine::ui
