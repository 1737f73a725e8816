#pragma once
// Surface looks, shared by many renderers. Written as JSON ".mat" assets (docs/materials.md) or
// made in code; a renderer reads them every frame, so a change to one made in code shows at once.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace engine {

/// Where a surface's texture coordinates come from.
enum class UvSpace {
  kMesh,    // the mesh's own: a box face spans the image once, whatever its size
  kObject,  // the object's axes in world units, on the face's main plane: a texture tiles at one
            // repeat per unit (times `tiling`) over blocks of any size, so joints and speed show
};

enum class ShaderKind {
  kLit,     // the directional light, ambient light, shadows and fog
  kUnlit,   // colour and texture as they are; fog still applies
  kSkybox,  // clears a camera: gradient or cubemap
};

struct SkyboxLook {
  glm::vec4 top{0.45f, 0.65f, 0.95f, 1.0f};
  glm::vec4 horizon{0.80f, 0.88f, 0.97f, 1.0f};
  glm::vec4 bottom{0.55f, 0.58f, 0.62f, 1.0f};
  float topExponent = 1.0f;  // above 1 keeps the horizon colour higher up
  float bottomExponent = 1.0f;
  bool sun = false;  // a sun disc with a halo, coloured sunColor
  glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
  float sunSize = 3.0f;  // angular radius of the disc, degrees
  float sunGlow = 0.5f;  // strength of the halo around it, 0..1
  /// Towards the sun; none: against the scene's directional light.
  std::optional<glm::vec3> sunDirection;
  /// +x, -x, +y, -y, +z, -z; all set or none. Replaces the gradient.
  std::array<std::shared_ptr<const Texture>, 6> cubemap;
  bool hasCubemap() const { return cubemap[0] != nullptr; }
};

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::kLit;
  glm::vec4 color{1.0f};
  std::shared_ptr<const Texture> texture;  // multiplied with the colour
  TextureFilter filter = TextureFilter::kLinear;
  TextureWrap wrap = TextureWrap::kRepeat;
  glm::vec2 tiling{1.0f};
  glm::vec2 offset{0.0f};
  UvSpace uv = UvSpace::kMesh;
  glm::vec3 emissive{0.0f};  // added after lighting
  bool transparent = false;  // alpha blended, drawn after the opaque ones, back to front
  bool doubleSided = false;
  bool fog = true;
  SkyboxLook sky;  // kSkybox only

  /// Transparent when the colour's alpha is below 1.
  static std::shared_ptr<Material> Lit(glm::vec4 color);
  static std::shared_ptr<Material> Unlit(glm::vec4 color);
  static std::shared_ptr<Material> Skybox(const SkyboxLook& look);
};

/// Turns a texture key of a material into the texture; throws when it cannot.
using TextureLoader = std::function<std::shared_ptr<const Texture>(const std::string& key)>;

/// A material from its JSON fields. Throws FieldError (engine/assets/fields.h) with the path of
/// the field at fault; a texture that fails to load is reported at its field. Without a loader
/// texture keys are file paths.
std::shared_ptr<Material> ParseMaterial(const nlohmann::json& json, const TextureLoader& loadTexture = {});
/// A whole ".mat" text named `source` (its key); the material is named after it unless it names
/// itself. Throws AssetError "<source>:<line>:<column>: <pointer>: <cause>".
std::shared_ptr<Material> ParseMaterialText(std::string_view text, const std::string& source,
                                            const TextureLoader& loadTexture = {});

}  // namespace engine
