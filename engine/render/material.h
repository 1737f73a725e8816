#pragma once
// Surface looks, shared by many renderers. Written as JSON ".mat" files (docs/materials.md) or
// made in code; a renderer reads them every frame, so edits show at once.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace engine {

enum class ShaderKind {
  kLit,     // the directional light, ambient light, shadows and fog
  kUnlit,   // colour and texture as they are, fog still applies
  kSkybox,  // clears a camera: gradient or cubemap
};

struct SkyboxLook {
  glm::vec4 top{0.45f, 0.65f, 0.95f, 1.0f};
  glm::vec4 horizon{0.80f, 0.88f, 0.97f, 1.0f};
  glm::vec4 bottom{0.55f, 0.58f, 0.62f, 1.0f};
  float topExponent = 1.0f;  // above 1 keeps the horizon colour higher up
  float bottomExponent = 1.0f;
  bool sun = false;  // a sun disc with its halo, coloured sunColor
  glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
  float sunSize = 3.0f;  // angular radius of the disc, degrees
  float sunGlow = 0.5f;  // strength of the halo around it, 0..1
  /// Towards the sun; none: against the scene's directional light.
  std::optional<glm::vec3> sunDirection;
  /// +x, -x, +y, -y, +z, -z; all set or none. Replaces the gradient.
  std::array<std::shared_ptr<Texture>, 6> cubemap;
  bool hasCubemap() const { return cubemap[0] != nullptr; }
};

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::kLit;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;  // multiplied with the colour
  glm::vec2 tiling{1.0f};
  glm::vec2 offset{0.0f};
  glm::vec3 emissive{0.0f};  // added after lighting
  bool transparent = false;  // alpha blended, drawn after the opaque ones, back to front
  bool doubleSided = false;
  bool fog = true;
  SkyboxLook sky;  // kSkybox only

  static std::shared_ptr<Material> Lit(glm::vec4 color);
  static std::shared_ptr<Material> Unlit(glm::vec4 color);
};

/// Turns a texture reference of a material file into a texture; throws when it cannot.
using TextureLoader =
    std::function<std::shared_ptr<Texture>(const std::string& reference, TextureOptions options)>;

/// Material from JSON. Errors throw std::runtime_error "<sourceName>: <field>: <problem>".
/// Without a loader, texture references are file paths as given.
std::shared_ptr<Material> ParseMaterial(const nlohmann::json& json, const std::string& sourceName,
                                        const TextureLoader& loadTexture = {});
/// A ".mat" file; texture paths are taken relative to its folder unless a loader is given.
std::shared_ptr<Material> LoadMaterialFile(const std::string& path, const TextureLoader& loadTexture = {});

}  // namespace engine
