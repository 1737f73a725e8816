#pragma once
// How much the renderer spends on a frame. High is the look as authored; medium keeps it with a
// smaller shadow map fitted to the near view, soft filtering only around the player's ball and one
// filtered compare elsewhere, light and fog per vertex and coarser round shapes far away; low drops
// the shadow map for a blob under the tagged objects.
#include <optional>
#include <string_view>

namespace engine {

enum class RenderQuality { kLow, kMedium, kHigh };

std::optional<RenderQuality> ParseRenderQuality(std::string_view name);
std::string_view NameOf(RenderQuality quality);

/// What a quality level draws.
struct QualityLook {
  bool shadowMap = true;
  bool softShadows = true;     // several filtered compares per pixel where the light asks for soft
  bool softNearFocus = false;  // those only around the blob-tagged object (or ahead of the camera)
  int maxShadowResolution = 1 << 14;
  float maxShadowDistance = 1e9f;  // from the camera
  bool vertexFog = false;          // fog worked out per vertex and interpolated
  bool vertexLighting = false;     // the sun's light worked out per vertex (the shadow stays per pixel)
  bool blobShadows = false;        // a dark disc under objects with the blob tag
  bool overlayMipmaps = true;      // interface images drawn smaller than their size still use mipmaps
  bool sceneMipmaps = true;        // surface textures use their mipmaps (a software rasteriser pays
                                   // about twice a plain sample for the level of detail)
  float farMeshPixels = 0.0f;      // a primitive drawn smaller across than this uses its coarser mesh
  bool coarseCasters = false;      // primitives cast shadows with their coarser mesh (not the tagged object)
};

QualityLook LookOf(RenderQuality quality);
/// The scene's look around a page, through its veil at least half opaque: below high it is low's,
/// since neither a shadow map nor soft edges show through.
QualityLook VeiledLookOf(RenderQuality quality);

}  // namespace engine
