/*
 * Reads ambient light, fog and skybox from a prefab and finds the settings that belong to a scene.
 * Enabled instances of all scenes share one global list, so a lookup filters it by scene.
 */
#include "engine/render/render_settings.h"

#include <nlohmann/json.hpp>

#include "engine/render/render_assets.h"
#include "engine/render/render_fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

using render_fields::Check;

// Covers a component destroyed while still enabled. After OnDisable the slot is size_t(-1), past
// the end of the list, and this second Remove does nothing.
RenderSettings::~RenderSettings() { RenderRegistry::Global().settings.Remove(registrySlot_); }
void RenderSettings::OnEnable() { RenderRegistry::Global().settings.Add(this, registrySlot_); }
void RenderSettings::OnDisable() { RenderRegistry::Global().settings.Remove(registrySlot_); }

void RenderSettings::Deserialize(const nlohmann::json& fields) {
  FieldReader f(fields);
  render_fields::ReadColor(f, "ambientColor", ambientColor);
  f.Read("fog", fog);
  f.ReadChoice("fogMode", fogMode,
               {{"linear", FogMode::kLinear},
                {"exponential", FogMode::kExponential},
                {"exponentialSquared", FogMode::kExponentialSquared}});
  render_fields::ReadColor(f, "fogColor", fogColor);
  f.Read("fogStart", fogStart);
  f.Read("fogEnd", fogEnd);
  f.Read("fogDensity", fogDensity);
  // Checked on the final values, defaults included and even with fog off: a prefab that gives only
  // fogStart 250 fails here, because fogEnd is still 200.
  Check(fogEnd > fogStart, "fogEnd", "must be beyond fogStart");
  Check(fogDensity >= 0, "fogDensity", "must not be negative");
  if (auto sky = ReadMaterialField(f, "skybox", scene())) {
    Check(sky->shader == ShaderKind::kSkybox, "skybox", "needs a skybox material");
    skybox = std::move(sky);
  }
  f.Finish();
}

RenderSettings* RenderSettings::Find(const Scene& scene) {
  // The first match wins. Removing an entry moves the last one into its place, so with two enabled
  // settings in a scene the winner can change.
  for (RenderSettings* s : RenderRegistry::Global().settings.items())
    if (&s->scene() == &scene) return s;
  return nullptr;
}

RenderSettings& RenderSettings::Of(Scene& scene) {
  if (RenderSettings* s = Find(scene)) return *s;
  // Disabled settings are not in the list, so a scene that has only those gets a new object as
  // well.
  return scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace engine
