#include "engine/render/render_quality.h"

namespace engine {

std::optional<RenderQuality> ParseRenderQuality(std::string_view name) {
  if (name == "low") return RenderQuality::kLow;
  if (name == "medium") return RenderQuality::kMedium;
  if (name == "high") return RenderQuality::kHigh;
  return std::nullopt;
}

std::string_view NameOf(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::kLow:
      return "low";
    case RenderQuality::kMedium:
      return "medium";
    case RenderQuality::kHigh:
      break;
  }
  return "high";
}

QualityLook LookOf(RenderQuality quality) {
  QualityLook look;
  switch (quality) {
    case RenderQuality::kHigh:
      break;
    case RenderQuality::kMedium:
      // The same texel size near the camera as high's 1024 map over 60 units, at a quarter of the
      // texels to fill; a bilinear compare still gives the shadow a soft edge.
      look.softShadows = false;
      look.softNearFocus = true;
      look.maxShadowResolution = 512;
      look.maxShadowDistance = 30.0f;
      look.vertexFog = true;
      // Directional light on flat faces is the same per vertex, and round shapes have the
      // facets to carry it.
      look.vertexLighting = true;
      // Half the facets stop showing as corners once a shape is this small.
      look.farMeshPixels = 32.0f;
      // A coin's outline in the shadow map is a dozen texels across: half its facets don't show.
      look.coarseCasters = true;
      break;
    case RenderQuality::kLow:
      look.shadowMap = false;
      look.softShadows = false;
      look.vertexFog = true;
      look.vertexLighting = true;
      look.blobShadows = true;
      look.overlayMipmaps = false;
      look.sceneMipmaps = false;
      look.farMeshPixels = 64.0f;
      break;
  }
  return look;
}

QualityLook VeiledLookOf(RenderQuality quality) {
  return LookOf(quality == RenderQuality::kHigh ? quality : RenderQuality::kLow);
}

}  // namespace engine
