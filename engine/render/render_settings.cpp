#include "engine/render/render_settings.h"

#include <nlohmann/json.hpp>

#include "engine/render/json_fields.h"
#include "engine/render/material_lookup.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

namespace jf = json_fields;

RenderSettings::~RenderSettings() { RenderRegistry::Global().settings.Remove(registrySlot_); }
void RenderSettings::OnEnable() { RenderRegistry::Global().settings.Add(this, registrySlot_); }
void RenderSettings::OnDisable() { RenderRegistry::Global().settings.Remove(registrySlot_); }

void RenderSettings::Deserialize(const nlohmann::json& f) {
  jf::CheckKnown(f,
                 {"ambientColor", "fog", "fogMode", "fogColor", "fogStart", "fogEnd", "fogDensity", "skybox"},
                 "RenderSettings");
  ambientColor = glm::vec3(jf::Color(f, "ambientColor", glm::vec4(ambientColor, 1.0f)));
  fog = jf::Bool(f, "fog", fog);
  if (f.contains("fogMode")) {
    std::string m = jf::String(f, "fogMode", "");
    if (m == "linear")
      fogMode = FogMode::kLinear;
    else if (m == "exponential")
      fogMode = FogMode::kExponential;
    else if (m == "exponentialSquared")
      fogMode = FogMode::kExponentialSquared;
    else
      jf::Fail("fogMode", "expected \"linear\", \"exponential\" or \"exponentialSquared\"");
  }
  fogColor = glm::vec3(jf::Color(f, "fogColor", glm::vec4(fogColor, 1.0f)));
  fogStart = jf::Float(f, "fogStart", fogStart);
  fogEnd = jf::Float(f, "fogEnd", fogEnd);
  fogDensity = jf::Float(f, "fogDensity", fogDensity);
  if (fogEnd <= fogStart) jf::Fail("fogEnd", "must be beyond fogStart");
  if (fogDensity < 0) jf::Fail("fogDensity", "must not be negative");
  if (f.contains("skybox")) {
    skybox = MaterialFromField(f["skybox"], "skybox");
    if (skybox->shader != ShaderKind::kSkybox) jf::Fail("skybox", "needs a skybox material");
  }
}

RenderSettings* RenderSettings::Find(const Scene& scene) {
  for (RenderSettings* s : RenderRegistry::Global().settings.items())
    if (&s->scene() == &scene) return s;
  return nullptr;
}

RenderSettings& RenderSettings::Of(Scene& scene) {
  if (RenderSettings* s = Find(scene)) return *s;
  return scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace engine
