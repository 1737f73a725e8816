#pragma once
// The 2D overlay: quads in screen pixels, drawn over the 3D scene in submission order. The UI
// canvas fills it each frame; the renderer draws it and empties it.
//
// Coordinates are drawable pixels with the origin at the bottom left and y up, the same as
// pointer positions. Texture coordinates run from the image's top left (0, 0) to its bottom right
// (1, 1); a render target's texture is shown the right way up as well.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
};

struct UiQuad {
  /// Corners in order bottom-left, bottom-right, top-right, top-left; any parallelogram or
  /// quadrilateral, so rotated and scaled widgets need no other call.
  glm::vec2 corners[4]{};
  /// u0, v0 (at the top-left corner), u1, v1 (at the bottom-right corner).
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  /// When set, each corner takes its own texture coordinate instead (radial fills need it).
  bool perCornerUv = false;
  glm::vec2 cornerUv[4]{};
  glm::vec4 color{1.0f};                   // multiplies the texture; alone when there is none
  std::shared_ptr<const Texture> texture;  // null: a plain coloured quad
  bool clipped = false;
  UiRect clip;  // pixels outside it are not drawn, when clipped
};

class UiBatch {
 public:
  /// The quad's own clip, if any, is cut further by the clip stack.
  void Add(UiQuad quad);
  /// An axis-aligned quad.
  void AddRect(const UiRect& rect, glm::vec4 color, std::shared_ptr<const Texture> texture = nullptr,
               glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
  /// Quads added until PopClip are cut to `clip`, intersected with any enclosing clip.
  void PushClip(const UiRect& clip);
  void PopClip();

  const std::vector<UiQuad>& quads() const { return quads_; }
  bool empty() const { return quads_.empty(); }
  /// Drops the quads and the clip stack.
  void Clear();

 private:
  void ApplyClip(UiQuad& quad) const;

  std::vector<UiQuad> quads_;
  std::vector<UiRect> clips_;
};

}  // namespace engine
