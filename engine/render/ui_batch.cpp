/*
 * Collects screen quads in call order and fixes each one's clip at the moment it is added, so
 * later pushes and pops don't affect it. Each clip on the stack is already intersected with those
 * below it, so the top entry alone describes the whole nesting.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>

namespace engine {
namespace {

UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap get a zero size, not a negative one: x 0..10 against x 20..30
  // gives x 20 and width 0.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

void UiBatch::ApplyClip(UiQuad& q) const {
  if (clips_.empty()) return;
  q.clip = q.clipped ? Intersect(q.clip, clips_.back()) : clips_.back();
  q.clipped = true;
}

void UiBatch::Add(UiQuad quad) {
  ApplyClip(quad);
  quads_.push_back(std::move(quad));
}

void UiBatch::AddRect(const UiRect& r, glm::vec4 color, std::shared_ptr<const Texture> texture,
                      glm::vec4 uv) {
  UiQuad q;
  q.corners[0] = {r.x, r.y};
  q.corners[1] = {r.x + r.width, r.y};
  q.corners[2] = {r.x + r.width, r.y + r.height};
  q.corners[3] = {r.x, r.y + r.height};
  q.uv = uv;
  q.color = color;
  q.texture = std::move(texture);
  Add(std::move(q));
}

void UiBatch::PushClip(const UiRect& clip) {
  clips_.push_back(clips_.empty() ? clip : Intersect(clip, clips_.back()));
}

void UiBatch::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiBatch::Clear() {
  quads_.clear();
  clips_.clear();
}

}  // namespace engine
