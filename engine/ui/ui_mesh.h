#pragma once
// The quads a graphic is made of, in its local space (canvas units around the pivot). The
// canvas maps them to window pixels and hands them to the painter.
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/rect.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

/// Corners bottom-left, bottom-right, top-right, top-left for a box; drawn as the triangles
/// (0, 1, 2) and (0, 2, 3), so any fan of two triangles fits. Texture coordinates have (0, 0)
/// at the image's top left.
struct MeshQuad {
  glm::vec2 position[4];
  glm::vec2 uv[4];
  glm::vec4 color{1.0f};
  TextureHandle texture;
};

struct UiMesh {
  std::vector<MeshQuad> quads;

  void Clear() { quads.clear(); }
  /// A box showing the image from `uvTopLeft` to `uvBottomRight`.
  void AddRect(const Rect& r, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color,
               TextureHandle texture) {
    quads.push_back(
        {{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}},
         {{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft},
         color,
         texture});
  }
};

}  // namespace engine::ui
