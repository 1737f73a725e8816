#pragma once
// What a later opaque quad of the overlay hides need not be filled: a whole screen of dimming
// under a solid panel is the overlay's largest cost on a software rasteriser.
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/ui_batch.h"

namespace engine {

class OverlayOcclusion {
 public:
  /// Rewrites `quads`, in drawing order: drops each quad a later opaque one wholly covers, and
  /// cuts a plain coloured one partly under one to the parts left showing. The pieces live until
  /// the next call.
  void Apply(std::vector<const UiQuad*>& quads);
  /// Whole pixels (x, y, width, height) that large opaque quads of the batch will cover, so
  /// what lies beneath them need not be drawn.
  std::vector<glm::ivec4> CoveredPixels(const UiBatch& batch, glm::ivec2 screen);

 private:
  /// Fully opaque over an axis-aligned rectangle it fills entirely.
  bool Opaque(const UiQuad& q);
  bool OpaqueTexels(const Texture& texture, glm::vec4 uv);

  std::vector<UiQuad> pieces_;
  std::vector<const UiQuad*> out_;
  std::map<std::tuple<uint64_t, uint64_t, float, float, float, float>, bool> regions_;
};

}  // namespace engine
