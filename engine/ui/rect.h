#pragma once
// An axis-aligned rectangle: a widget's own rect around its pivot, a clip, a screen area.
#include <algorithm>
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  /// Edges included, so a point on the border between two widgets hits the later one.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  Rect Intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

/// The bounds of four points.
inline Rect BoundsOf(const glm::vec2 (&p)[4]) {
  Rect r{p[0], p[0]};
  for (int i = 1; i < 4; ++i) {
    r.min = glm::min(r.min, p[i]);
    r.max = glm::max(r.max, p[i]);
  }
  return r;
}

/// The whole plane: no clipping.
inline constexpr Rect kNoClip{{-1e9f, -1e9f}, {1e9f, 1e9f}};

}  // namespace engine::ui
