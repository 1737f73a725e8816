#pragma once
// Per-scene looks that belong to no single object: ambient light, fog and the skybox.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

enum class FogMode { kLinear, kExponential, kExponentialSquared };

/// Prefab fields: "ambientColor", "fog" (false), "fogMode" ("linear", "exponential",
/// "exponentialSquared"), "fogColor", "fogStart" (30), "fogEnd" (200), "fogDensity" (0.01),
/// "skybox" (material key or inline skybox material).
class RenderSettings : public Component {
 public:
  ~RenderSettings() override;
  std::string_view typeName() const override { return "RenderSettings"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  glm::vec3 ambientColor{0.45f, 0.47f, 0.52f};
  bool fog = false;
  FogMode fogMode = FogMode::kLinear;
  glm::vec3 fogColor{0.78f, 0.85f, 0.93f};
  float fogStart = 30.0f;
  float fogEnd = 200.0f;
  float fogDensity = 0.01f;
  std::shared_ptr<const Material> skybox;

  /// The enabled settings of the scene; null when it has none.
  static RenderSettings* Find(const Scene& scene);
  /// The same, made on a new object "RenderSettings" when the scene has none.
  static RenderSettings& Of(Scene& scene);

 private:
  friend class EnabledList<RenderSettings>;
  size_t registrySlot_ = size_t(-1);
};

}  // namespace engine
