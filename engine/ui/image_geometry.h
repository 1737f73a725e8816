#pragma once
// The quads of an image's draw types: simple, nine-sliced, and filled (a bar or a clock hand).
#include <glm/glm.hpp>

#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;
  float amount = 1.0f;
  bool clockwise = true;
};

/// Texture coordinate of point `p` of `r` when the whole image covers `r`.
glm::vec2 UvAt(const Rect& r, glm::vec2 p);

/// The image stretched over `r`.
void AddSimpleQuads(UiMesh& mesh, const Rect& r, glm::vec4 color, TextureHandle texture);

/// Nine slices: corners keep their size, edges stretch along one axis, the centre along both.
/// `border` is left, bottom, right, top in canvas units on screen and `uvBorder` the same in
/// texture fractions. Borders wider than the rect shrink in proportion.
void AddSlicedQuads(UiMesh& mesh, const Rect& r, glm::vec4 border, glm::vec4 uvBorder, bool fillCenter,
                    glm::vec4 color, TextureHandle texture);

/// The filled part of the image. Radial fills sweep in the rect's own proportions, so a
/// quarter always ends at a corner.
void AddFilledQuads(UiMesh& mesh, const Rect& r, const FillSettings& fill, glm::vec4 color,
                    TextureHandle texture);

}  // namespace engine::ui
