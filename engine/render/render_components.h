#pragma once
// Makes the render components known to prefabs by name: "Camera", "Light", "MeshFilter",
// "MeshRenderer", "RenderSettings".
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
