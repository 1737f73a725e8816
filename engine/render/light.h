#pragma once
// The scene's sun: one directional light shining along its object's forward axis (+z).
#include <glm/glm.hpp>

#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightShadows { kNone, kHard, kSoft };

/// Prefab fields: "type" ("directional"), "color", "intensity" (1), "shadows" ("none", "hard",
/// "soft"), "shadowStrength" (0..1), "shadowBias" (depth units), "shadowNormalBias" (texels),
/// "shadowDistance" (from the camera, 40), "shadowResolution" (texels, 1024).
class Light : public Component {
 public:
  ~Light() override;
  std::string_view typeName() const override { return "Light"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 color{1.0f, 0.96f, 0.90f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::kSoft;
  float shadowStrength = 1.0f;
  float shadowBias = 1.0f;
  float shadowNormalBias = 1.0f;
  float shadowDistance = 40.0f;
  int shadowResolution = 1024;

  /// The direction the light travels, unit length.
  glm::vec3 direction() const;

 private:
  friend class EnabledList<Light>;
  size_t registrySlot_ = size_t(-1);
};

}  // namespace engine
