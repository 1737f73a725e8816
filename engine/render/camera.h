#pragma once
// A perspective camera placed by its object's world transform (looking along +z). It renders to
// the screen or, with a target texture, into a RenderTexture that quads can show.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/material.h"
#include "engine/render/render_registry.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClear {
  kSkybox,  // the camera's skybox material, else the scene's (RenderSettings), else the colour
  kColor,   // backgroundColor
  kDepth,   // keeps the colour of the cameras before it
  kNothing,
};

/// Prefab fields: "fieldOfView" (vertical, degrees, 60), "nearClipPlane" (0.3), "farClipPlane"
/// (1000), "clearFlags" ("skybox", "color", "depth", "nothing"), "backgroundColor", "depth" (order:
/// lower first), "cullingMask" (layer names, or an integer bit mask), "renderShadows" (true),
/// "rect" ([x, y, w, h] of the target, 0..1), "targetTexture" ({"width", "height"}), "skybox"
/// (material key or inline skybox material).
class Camera : public Component {
 public:
  struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
  };

  ~Camera() override;
  std::string_view typeName() const override { return "Camera"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::kSkybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  uint32_t cullingMask = ~0u;  // bit i: layer i is drawn
  bool renderShadows = true;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture;
  std::shared_ptr<const Material> skybox;

  /// The pixel rectangle drawn into: the target texture's, or the screen's as the renderer last
  /// reported it (540 x 960 before the first frame).
  glm::ivec4 pixelRect() const;
  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  /// Screen pixels from the bottom left (as pointer positions), z = distance along the view.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  /// The camera tagged "MainCamera" in the scene, else the screen camera of lowest depth.
  static Camera* Main(const Scene& scene);
  /// Renderers tell cameras the screen's size each frame.
  static void SetScreenSize(glm::ivec2 pixels);
  static glm::ivec2 screenSize();

 private:
  friend class EnabledList<Camera>;
  size_t registrySlot_ = size_t(-1);
};

}  // namespace engine
