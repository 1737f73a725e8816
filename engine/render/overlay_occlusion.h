#pragma once
// What a later opaque quad of the overlay hides need not be filled: a whole screen of dimming
// under a solid panel is the overlay's largest cost on a software rasteriser. What fills its pixels
// with one colour, or without showing anything beneath, needs neither a texture lookup nor a blend.
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/ui_batch.h"

namespace engine {

/// The quad shows its texture at about its own size or larger, where the smaller mip levels add
/// nothing.
bool ShowsTexelsNearFullSize(const UiQuad& q);

class OverlayOcclusion {
 public:
  /// Rewrites `quads`, in drawing order: turns a textured quad whose texels are all one colour
  /// into a plain quad of that colour, drops each quad a later opaque one wholly covers, and cuts
  /// a plain coloured one partly under one to the parts left showing. The pieces live until the
  /// next call.
  void Apply(std::vector<const UiQuad*>& quads);
  /// Drawn without blending, the quad leaves the same pixels: it is solid wherever it lands.
  bool Solid(const UiQuad& q);
  /// Whole pixels (x, y, width, height) that large opaque quads of the batch will cover, so
  /// what lies beneath them need not be drawn.
  std::vector<glm::ivec4> CoveredPixels(const UiBatch& batch, glm::ivec2 screen);
  /// A page is up: a plain veil at least half opaque over the whole screen, and a large opaque
  /// panel over it. What is beneath shows only dimly around the panel. (A veil alone, like the
  /// flash of a fall fading out, is not a page.)
  bool PageOverScreen(const UiBatch& batch, glm::ivec2 screen);

 private:
  /// What the texels a quad shows are like, one texel more on each side (a bilinear lookup at
  /// the edge reaches it).
  struct TexelRegion {
    bool opaque = false;
    bool oneColour = false;
    glm::vec4 colour{0.0f};  // of every texel, when they are one colour
  };

  /// Fully opaque over an axis-aligned rectangle it fills entirely.
  bool Opaque(const UiQuad& q);
  const TexelRegion& RegionOf(const Texture& texture, glm::vec4 uv);
  /// The quad as a plain one, if the texels it shows are one colour.
  const UiQuad* Plain(const UiQuad& q);

  std::vector<UiQuad> pieces_;
  std::vector<const UiQuad*> out_;
  std::map<std::tuple<uint64_t, uint64_t, float, float, float, float>, TexelRegion> regions_;
};

}  // namespace engine
