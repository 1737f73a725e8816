/*
 * Ties the render component classes to their prefab names in the process-wide ComponentRegistry.
 * It has to run before a prefab that names one of them is read.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry& r = ComponentRegistry::Global();
  r.Register<Camera>("Camera");
  r.Register<Light>("Light");
  r.Register<MeshFilter>("MeshFilter");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<RenderSettings>("RenderSettings");
}

}  // namespace engine
