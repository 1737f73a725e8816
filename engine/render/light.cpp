#include "engine/render/light.h"

#include <nlohmann/json.hpp>

#include "engine/render/json_fields.h"
#include "engine/scene/transform.h"

namespace engine {

namespace jf = json_fields;

Light::~Light() { RenderRegistry::Global().lights.Remove(registrySlot_); }
void Light::OnEnable() { RenderRegistry::Global().lights.Add(this, registrySlot_); }
void Light::OnDisable() { RenderRegistry::Global().lights.Remove(registrySlot_); }

void Light::Deserialize(const nlohmann::json& f) {
  jf::CheckKnown(f,
                 {"type", "color", "intensity", "shadows", "shadowStrength", "shadowBias", "shadowNormalBias",
                  "shadowDistance", "shadowResolution"},
                 "Light");
  if (jf::String(f, "type", "directional") != "directional")
    jf::Fail("type", "only \"directional\" lights exist");
  color = glm::vec3(jf::Color(f, "color", glm::vec4(color, 1.0f)));
  intensity = jf::Float(f, "intensity", intensity);
  if (intensity < 0) jf::Fail("intensity", "must not be negative");
  if (f.contains("shadows")) {
    std::string s = jf::String(f, "shadows", "");
    if (s == "none")
      shadows = LightShadows::kNone;
    else if (s == "hard")
      shadows = LightShadows::kHard;
    else if (s == "soft")
      shadows = LightShadows::kSoft;
    else
      jf::Fail("shadows", "expected \"none\", \"hard\" or \"soft\"");
  }
  shadowStrength = jf::Float(f, "shadowStrength", shadowStrength);
  if (shadowStrength < 0 || shadowStrength > 1) jf::Fail("shadowStrength", "must be from 0 to 1");
  shadowBias = jf::Float(f, "shadowBias", shadowBias);
  shadowNormalBias = jf::Float(f, "shadowNormalBias", shadowNormalBias);
  shadowDistance = jf::Float(f, "shadowDistance", shadowDistance);
  if (shadowDistance <= 0) jf::Fail("shadowDistance", "must be positive");
  shadowResolution = jf::Int(f, "shadowResolution", shadowResolution);
  if (shadowResolution < 64 || shadowResolution > 8192)
    jf::Fail("shadowResolution", "must be from 64 to 8192");
}

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine
