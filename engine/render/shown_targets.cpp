#include "engine/render/shown_targets.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The overlay drops quads whose alpha rounds to nothing, and so does this.
bool Visible(const UiQuad& q) {
  return q.color.w >= 0.5f / 255.0f && (!q.clipped || (q.clip.width > 0 && q.clip.height > 0));
}

glm::vec2 UvSpan(const UiQuad& q) {
  if (!q.perCornerUv) return glm::abs(glm::vec2(q.uv.z - q.uv.x, q.uv.w - q.uv.y));
  glm::vec2 lo = q.cornerUv[0], hi = q.cornerUv[0];
  for (const glm::vec2& uv : q.cornerUv) lo = glm::min(lo, uv), hi = glm::max(hi, uv);
  return hi - lo;
}

}  // namespace

std::unordered_map<const Texture*, glm::vec2> ShownTargetSizes(const UiBatch& batch) {
  std::unordered_map<const Texture*, glm::vec2> shown;
  for (const UiQuad& q : batch.quads()) {
    if (!q.texture || !q.texture->isRenderTarget() || !Visible(q)) continue;
    glm::vec2 edges(glm::length(q.corners[1] - q.corners[0]), glm::length(q.corners[3] - q.corners[0]));
    // A quad showing part of the texture shows the whole of it larger.
    glm::vec2 span = glm::max(UvSpan(q), glm::vec2(1e-3f));
    glm::vec2& size = shown[q.texture.get()];
    size = glm::max(size, edges / span);
  }
  return shown;
}

glm::ivec2 DrawnTargetSize(glm::ivec2 full, glm::vec2 shown) {
  constexpr float kStep = 32.0f;
  float scale = std::clamp(std::max(shown.x / float(full.x), shown.y / float(full.y)), 0.0f, 1.0f);
  glm::vec2 size = glm::ceil(glm::vec2(full) * scale / kStep) * kStep;
  return glm::clamp(glm::ivec2(size), glm::ivec2(1), full);
}

}  // namespace engine
