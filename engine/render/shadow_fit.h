#pragma once
// Where the directional light's shadow map lies: a light-aligned box around the part of the
// camera's view that gets shadows, snapped to whole texels so the edges do not crawl as the
// camera moves.
#include <glm/glm.hpp>

namespace engine {

struct ShadowViewInput {
  glm::vec3 cameraPosition;
  glm::vec3 cameraForward;
  float fieldOfView;  // vertical, degrees
  float aspect;
  float nearPlane;
  float distance;            // shadows end here (the camera's far plane if nearer)
  glm::vec3 lightDirection;  // the way the light travels
  int resolution;
};

struct ShadowBox {
  glm::mat4 lightRotation;  // world -> light axes, no translation
  glm::vec3 center;         // world, snapped
  float radius;             // half the box's width and height
  float texel;              // world size of one shadow texel
};

ShadowBox FitShadowBox(const ShadowViewInput& in);

/// World -> light clip space with depth from `nearZ` (towards the light, negative) to `farZ`,
/// measured from the box centre along the light.
glm::mat4 ShadowViewProjection(const ShadowBox& box, float nearZ, float farZ);

}  // namespace engine
