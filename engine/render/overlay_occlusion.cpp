/*
 * Lowers the fill cost of the overlay by finding what later opaque quads hide and which quads need
 * no texture or blend. Apply first lets Plain replace one-colour textured quads, then collects the
 * opaque ones as occluders, and last drops or cuts what lies beneath them. Questions about texels
 * go to RegionOf, which remembers its answers in regions_ because a scan reads every texel shown.
 * The other queries look at a batch or a quad without changing it.
 */
#include "engine/render/overlay_occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Box {
  glm::vec2 lo, hi;
  // Negative extents count as zero. Intersect returns an inverted box for boxes that do not meet,
  // and two negative sides would otherwise multiply to a positive area.
  float area() const { return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f); }
  bool Contains(const Box& b) const {
    return lo.x <= b.lo.x && lo.y <= b.lo.y && hi.x >= b.hi.x && hi.y >= b.hi.y;
  }
};

Box BoundsOf(const UiQuad& q) {
  Box b{q.corners[0], q.corners[0]};
  for (const glm::vec2& c : q.corners) b.lo = glm::min(b.lo, c), b.hi = glm::max(b.hi, c);
  return b;
}

Box Intersect(const Box& a, const Box& b) { return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)}; }

Box ClipOf(const UiQuad& q) {
  return {{q.clip.x, q.clip.y}, {q.clip.x + q.clip.width, q.clip.y + q.clip.height}};
}

// Compares exactly and expects corners 0 to 1 along x and 0 to 3 along y, so a quad turned by a
// quarter fails too, while a mirrored one passes.
bool AxisAligned(const UiQuad& q) {
  const glm::vec2* c = q.corners;
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
}

// As the overlay rounds colours to bytes: 255 is what blends as solid.
bool SolidAlpha(float alpha) { return std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) == 255; }

// Below a tenth of the screen a hole under a quad saves less than it costs to make.
constexpr float kLeastHoleShare = 0.1f;

// Smaller quads hide too little to pay for a look at their texels.
constexpr float kLeastOccluderArea = 64.0f * 64.0f;

// Without mipmaps, or at about its texels' size or larger, where the overlay samples the full-size
// level only.
bool SampledAtFullSize(const UiQuad& q) {
  // Reads the texture straight away, so callers rule out null first.
  return !q.texture->options().mipmaps || ShowsTexelsNearFullSize(q);
}

}  // namespace

bool ShowsTexelsNearFullSize(const UiQuad& q) {
  if (!q.texture) return false;
  // Edge lengths rather than bounds, so rotation does not matter. A uv span of 0.5 on a texture
  // 128 wide shows 64 texels and needs a width of at least 48.
  float width = glm::length(q.corners[1] - q.corners[0]), height = glm::length(q.corners[3] - q.corners[0]);
  float texelsX = std::abs(q.uv.z - q.uv.x) * float(q.texture->width());
  float texelsY = std::abs(q.uv.w - q.uv.y) * float(q.texture->height());
  constexpr float kLeastScale = 0.75f;
  return width >= kLeastScale * texelsX && height >= kLeastScale * texelsY;
}

const OverlayOcclusion::TexelRegion& OverlayOcclusion::RegionOf(const Texture& texture, glm::vec4 uv) {
  // The version is in the key, so a texture whose version has changed is scanned again.
  auto key = std::make_tuple(texture.id(), texture.version(), uv.x, uv.y, uv.z, uv.w);
  if (auto it = regions_.find(key); it != regions_.end()) return it->second;
  // Keeps the cache from growing without end. It also invalidates references returned earlier, so
  // a result must be used before the next call.
  if (regions_.size() > 256) regions_.clear();
  // A new entry starts with both flags false, and that is the answer for an empty region.
  TexelRegion& region = regions_[key];
  const Image& image = texture.image();
  // The upper bounds are exclusive. A uv from 0.25 to 0.5 over 64 texels spans 16 to 32 and widens
  // to 15 to 33; min and max let mirrored uvs through.
  int x0 = int(std::floor(std::min(uv.x, uv.z) * float(image.width))) - 1;
  int x1 = int(std::ceil(std::max(uv.x, uv.z) * float(image.width))) + 1;
  int y0 = int(std::floor(std::min(uv.y, uv.w) * float(image.height))) - 1;
  int y1 = int(std::ceil(std::max(uv.y, uv.w) * float(image.height))) + 1;
  x0 = std::clamp(x0, 0, image.width), x1 = std::clamp(x1, 0, image.width);
  y0 = std::clamp(y0, 0, image.height), y1 = std::clamp(y1, 0, image.height);
  if (x0 >= x1 || y0 >= y1) return region;
  const uint8_t* first = &image.rgba[(size_t(y0) * image.width + x0) * 4];
  region.opaque = region.oneColour = true;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* texel = &image.rgba[(size_t(y) * image.width + x) * 4];
      region.opaque = region.opaque && texel[3] == 255;
      region.oneColour = region.oneColour && std::equal(texel, texel + 4, first);
    }
  if (region.oneColour) region.colour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
  return region;
}

const UiQuad* OverlayOcclusion::Plain(const UiQuad& q) {
  // Smaller than its texels, the quad samples coarser mip levels, which reach further out.
  if (!q.texture || q.texture->isRenderTarget() || q.perCornerUv || !SampledAtFullSize(q)) return &q;
  const TexelRegion& region = RegionOf(*q.texture, q.uv);
  if (!region.oneColour) return &q;
  UiQuad plain = q;
  plain.texture = nullptr;
  // The texel colour goes into the tint, so the plain quad needs no lookup.
  plain.color *= region.colour;
  pieces_.push_back(std::move(plain));
  return &pieces_.back();
}

bool OverlayOcclusion::Solid(const UiQuad& q) {
  // Unlike Opaque, this ignores shape, size and clip: they decide where pixels land, not whether
  // those pixels blend.
  if (!SolidAlpha(q.color.w)) return false;
  if (!q.texture) return true;
  if (q.texture->isRenderTarget() || q.perCornerUv || !SampledAtFullSize(q)) return false;
  return RegionOf(*q.texture, q.uv).opaque;
}

bool OverlayOcclusion::Opaque(const UiQuad& q) {
  if (!SolidAlpha(q.color.w) || !AxisAligned(q) || BoundsOf(q).area() < kLeastOccluderArea) return false;
  // Apply and CoveredPixels use the unclipped bounds, so an occluder may not lose any part to its
  // clip.
  if (q.clipped && !ClipOf(q).Contains(BoundsOf(q))) return false;
  if (!q.texture) return true;
  if (q.texture->isRenderTarget() || q.perCornerUv) return false;
  return RegionOf(*q.texture, q.uv).opaque;
}

void OverlayOcclusion::Apply(std::vector<const UiQuad*>& quads) {
  pieces_.clear();
  // Five per quad: one from Plain and up to four parts from the cut.
  pieces_.reserve(quads.size() * 5);  // pointers into it are kept: it must not reallocate
  // Comes first because only plain quads can be cut further down.
  for (const UiQuad*& q : quads) q = Plain(*q);
  std::vector<std::pair<size_t, Box>> occluders;
  for (size_t i = 0; i < quads.size(); ++i)
    if (Opaque(*quads[i])) occluders.push_back({i, BoundsOf(*quads[i])});
  if (occluders.empty()) return;

  out_.clear();
  for (size_t i = 0; i < quads.size(); ++i) {
    const UiQuad& q = *quads[i];
    Box box = BoundsOf(q);
    bool hidden = false;
    const Box* cut = nullptr;  // the one that hides most of it
    float cutArea = 0;
    for (const auto& [j, occluder] : occluders) {
      // Only a quad drawn later can hide this one.
      if (j <= i) continue;
      if (occluder.Contains(box)) {
        hidden = true;
        break;
      }
      // Just one hole is cut, for the occluder with the largest overlap; what others cover is
      // still drawn.
      if (float area = Intersect(box, occluder).area(); area > cutArea) cut = &occluder, cutArea = area;
    }
    if (hidden) continue;
    // The parts copy the quad's uv unchanged, so a textured quad would repeat its image in each. A
    // rotated one would spill out into its bounding box.
    if (!cut || q.texture || !AxisAligned(q)) {
      out_.push_back(&q);
      continue;
    }
    // The parts of a plain quad around the hole: a band below and above, and the two sides
    // between them.
    Box hole = Intersect(box, *cut);
    // A box from (0, 0) to (100, 100) with a hole from (20, 30) to (100, 60) leaves bands at y 0
    // to 30 and 60 to 100 and a left side at x 0 to 20. The right side is empty and skipped.
    Box parts[4] = {{box.lo, {box.hi.x, hole.lo.y}},
                    {{box.lo.x, hole.hi.y}, box.hi},
                    {{box.lo.x, hole.lo.y}, {hole.lo.x, hole.hi.y}},
                    {{hole.hi.x, hole.lo.y}, {box.hi.x, hole.hi.y}}};
    for (const Box& part : parts) {
      if (part.area() <= 0) continue;
      UiQuad piece = q;
      piece.corners[0] = part.lo;
      piece.corners[1] = {part.hi.x, part.lo.y};
      piece.corners[2] = part.hi;
      piece.corners[3] = {part.lo.x, part.hi.y};
      pieces_.push_back(std::move(piece));
      out_.push_back(&pieces_.back());
    }
  }
  quads.swap(out_);
}

std::vector<glm::ivec4> OverlayOcclusion::CoveredPixels(const UiBatch& batch, glm::ivec2 screen) {
  const float least = kLeastHoleShare * float(screen.x) * float(screen.y);
  std::vector<glm::ivec4> covered;
  for (const UiQuad& q : batch.quads()) {
    if (BoundsOf(q).area() < least || !Opaque(q)) continue;
    Box b = BoundsOf(q);
    // Rounds inwards so that partly covered edge pixels stay out: 10.2 to 50.7 becomes 11 to 50.
    glm::ivec2 lo = glm::clamp(glm::ivec2(glm::ceil(b.lo)), glm::ivec2(0), screen);
    glm::ivec2 hi = glm::clamp(glm::ivec2(glm::floor(b.hi)), glm::ivec2(0), screen);
    if (hi.x > lo.x && hi.y > lo.y) covered.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
  return covered;
}

bool OverlayOcclusion::PageOverScreen(const UiBatch& batch, glm::ivec2 screen) {
  const Box whole{{0.0f, 0.0f}, glm::vec2(screen)};
  const float least = kLeastHoleShare * float(screen.x) * float(screen.y);
  bool veiled = false;
  for (const UiQuad& q : batch.quads()) {
    // Tested before this quad can count as the veil, so one opaque quad over the whole screen is
    // not both veil and panel.
    if (veiled && BoundsOf(q).area() >= least && Opaque(q)) return true;
    if (q.texture || q.color.w < 0.5f || !BoundsOf(q).Contains(whole)) continue;
    veiled = veiled || !q.clipped || ClipOf(q).Contains(whole);
  }
  return false;
}

}  // namespace engine
