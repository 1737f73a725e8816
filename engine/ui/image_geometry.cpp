/*
 * Builds the quads for simple, sliced and filled images and appends them to the caller's mesh.
 * Positions have y pointing up while texture v runs down, so each builder flips the vertical
 * coordinate. AddFilledQuads settles the empty and full cases itself and hands partial amounts to
 * the bar or radial helper. Both helpers take texture coordinates from UvAt, so a partial fill
 * uncovers the image without squeezing it.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

// The rect's top left maps to (0, 0) and its bottom right to (1, 1); an axis of zero size gives 0
// instead of dividing by it.
glm::vec2 UvAt(const Rect& r, glm::vec2 p) {
  glm::vec2 size = r.size();
  return {size.x != 0.0f ? (p.x - r.min.x) / size.x : 0.0f, size.y != 0.0f ? (r.max.y - p.y) / size.y : 0.0f};
}

void AddSimpleQuads(UiMesh& mesh, const Rect& r, glm::vec4 color, TextureHandle texture) {
  mesh.AddRect(r, {0.0f, 0.0f}, {1.0f, 1.0f}, color, texture);
}

void AddSlicedQuads(UiMesh& mesh, const Rect& r, glm::vec4 border, glm::vec4 uvBorder, bool fillCenter,
                    glm::vec4 color, TextureHandle texture) {
  glm::vec2 size = r.size();
  float across = border.x + border.z, up = border.y + border.w;
  // Both sides shrink by the same factor, taken from the sum before either changes: borders of 30
  // and 30 in a 40-wide rect become 20 each and meet in the middle.
  if (across > size.x && across > 0.0f) {
    border.x *= size.x / across;
    border.z *= size.x / across;
  }
  if (up > size.y && up > 0.0f) {
    border.y *= size.y / up;
    border.w *= size.y / up;
  }
  const float xs[4] = {r.min.x, r.min.x + border.x, r.max.x - border.z, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + border.y, r.max.y - border.w, r.max.y};
  const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
  const float vs[4] = {1.0f, 1.0f - uvBorder.y, uvBorder.w, 0.0f};  // v runs down the image
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Rect cell{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
      // A zero border leaves cells without area; with no borders at all only the centre remains.
      if (cell.empty()) continue;
      mesh.AddRect(cell, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, color, texture);
    }
}

namespace {

void AddBarFill(UiMesh& mesh, const Rect& r, const FillSettings& fill, float amount, glm::vec4 color,
                TextureHandle texture) {
  Rect part = r;
  if (fill.method == FillMethod::Horizontal) {
    // A quarter of a 200-wide rect is 50, kept at the right edge for origin 1 and at the left for
    // any other value.
    float w = r.width() * amount;
    if (fill.origin == 1)
      part.min.x = r.max.x - w;
    else
      part.max.x = r.min.x + w;
  } else {
    float h = r.height() * amount;
    if (fill.origin == 1)
      part.min.y = r.max.y - h;
    else
      part.max.y = r.min.y + h;
  }
  glm::vec2 uvTopLeft = UvAt(r, {part.min.x, part.max.y});
  glm::vec2 uvBottomRight = UvAt(r, {part.max.x, part.min.y});
  mesh.AddRect(part, uvTopLeft, uvBottomRight, color, texture);
}

void AddRadialFill(UiMesh& mesh, const Rect& r, const FillSettings& fill, float amount, glm::vec4 color,
                   TextureHandle texture) {
  // Work on the square [-1, 1]^2 and stretch to the rect: a direction meets the square's edge
  // at d / max(|d.x|, |d.y|). The start is an edge's midpoint, so corners fall every quarter
  // turn from an eighth on.
  static constexpr glm::vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // SetFillOrigin accepts any number, so the index is clamped to the table.
  const glm::vec2 start = kStart[std::clamp(fill.origin, 0, 3)];
  const float sweep = amount * 2.0f * static_cast<float>(M_PI);
  // Positive angles turn counterclockwise with y up, so clockwise negates them: from the bottom, a
  // quarter turn ends at the left.
  const float sign = fill.clockwise ? -1.0f : 1.0f;
  auto edgePoint = [&](float angle) {
    float c = std::cos(sign * angle), s = std::sin(sign * angle);
    glm::vec2 d{start.x * c - start.y * s, start.x * s + start.y * c};
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return r.center() + d * r.size() * 0.5f;
  };
  std::vector<glm::vec2> rim{edgePoint(0.0f)};
  for (int k = 0; k < 4; ++k) {
    float corner = static_cast<float>(M_PI) * (0.25f + 0.5f * static_cast<float>(k));
    // A sweep ending exactly on a corner stops here, as the push after the loop adds that point.
    if (corner >= sweep) break;
    rim.push_back(edgePoint(corner));
  }
  rim.push_back(edgePoint(sweep));
  // A fan around the centre, two triangles per quad.
  const glm::vec2 c = r.center();
  for (size_t i = 0; i + 1 < rim.size(); i += 2) {
    // A quarter fill has a sweep of 90 degrees and a rim of start, corner and end, which makes one
    // quad. With an even number of points the last is repeated, folding the final quad into a
    // triangle.
    glm::vec2 a = rim[i], b = rim[i + 1], d = i + 2 < rim.size() ? rim[i + 2] : rim[i + 1];
    MeshQuad q{{c, a, b, d}, {UvAt(r, c), UvAt(r, a), UvAt(r, b), UvAt(r, d)}, color, texture};
    mesh.quads.push_back(q);
  }
}

}  // namespace

void AddFilledQuads(UiMesh& mesh, const Rect& r, const FillSettings& fill, glm::vec4 color,
                    TextureHandle texture) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || r.empty()) return;
  if (amount >= 1.0f) {
    AddSimpleQuads(mesh, r, color, texture);
    return;
  }
  if (fill.method == FillMethod::Radial360)
    AddRadialFill(mesh, r, fill, amount, color, texture);
  else
    AddBarFill(mesh, r, fill, amount, color, texture);
}

}  // namespace engine::ui
