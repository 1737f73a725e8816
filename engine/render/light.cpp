/*
 * Keeps a light's membership in the global render registry in step with its enabled state and
 * fills its settings from prefab fields. Fields that are absent keep the defaults of the members,
 * and range checks run on the resulting value right after each read.
 */
#include "engine/render/light.h"

#include <nlohmann/json.hpp>

#include "engine/render/render_fields.h"
#include "engine/scene/transform.h"

namespace engine {

using render_fields::Check;

// Removes the light even if OnDisable never ran. After an ordinary disable this is a second
// removal with the same slot, which Remove has to tolerate.
Light::~Light() { RenderRegistry::Global().lights.Remove(registrySlot_); }
void Light::OnEnable() { RenderRegistry::Global().lights.Add(this, registrySlot_); }
void Light::OnDisable() { RenderRegistry::Global().lights.Remove(registrySlot_); }

void Light::Deserialize(const nlohmann::json& fields) {
  FieldReader f(fields);
  std::string type = "directional";
  // The choice is read only to validate it; the result is not stored.
  f.ReadChoice("type", type, {{"directional", std::string("directional")}});
  render_fields::ReadColor(f, "color", color);
  f.Read("intensity", intensity);
  Check(intensity >= 0, "intensity", "must not be negative");
  f.ReadChoice("shadows", shadows,
               {{"none", LightShadows::kNone}, {"hard", LightShadows::kHard}, {"soft", LightShadows::kSoft}});
  f.Read("shadowStrength", shadowStrength);
  Check(shadowStrength >= 0 && shadowStrength <= 1, "shadowStrength", "must be from 0 to 1");
  f.Read("shadowBias", shadowBias);
  f.Read("shadowNormalBias", shadowNormalBias);
  f.Read("shadowDistance", shadowDistance);
  Check(shadowDistance > 0, "shadowDistance", "must be positive");
  f.Read("shadowResolution", shadowResolution);
  Check(shadowResolution >= 64 && shadowResolution <= 8192, "shadowResolution", "must be from 64 to 8192");
  f.Finish();
}

// Normalised here so that callers can rely on unit length.
glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine
