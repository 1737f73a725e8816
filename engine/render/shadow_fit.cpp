/*
 * Fits a square, light-aligned box around the shadowed slice of the camera's view, then builds the
 * matrix that renders into it. Both functions work in the light's axes and share the rotation
 * stored in the box.
 */
#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowBox FitShadowBox(const ShadowViewInput& in) {
  // The smallest sphere around the view slice: its size depends on the lens only, so it does
  // not change as the camera moves or turns.
  float t = std::tan(glm::radians(in.fieldOfView) * 0.5f);
  float n = in.nearPlane, f = std::max(in.distance, n + 0.01f);
  float hn2 = (t * n) * (t * n) * (1.0f + in.aspect * in.aspect);
  float hf2 = (t * f) * (t * f) * (1.0f + in.aspect * in.aspect);
  // The distance at which near and far corners are equally far away, capped at the far plane for
  // wide lenses. With 90 degrees, aspect 1, n = 1 and f = 10 it comes to 16.5, so c is 10 and the
  // radius about 14.1.
  float c = std::min((f * f - n * n + hf2 - hn2) / (2.0f * (f - n)), f);
  float radius = std::sqrt((f - c) * (f - c) + hf2);
  glm::vec3 center = in.cameraPosition + glm::normalize(in.cameraForward) * c;

  glm::vec3 dir = glm::normalize(in.lightDirection);
  // A nearly vertical light would be parallel to the y axis and leave lookAt without a sideways
  // direction.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  ShadowBox box;
  box.lightRotation = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  box.radius = radius;
  box.texel = 2.0f * radius / float(std::max(in.resolution, 1));
  glm::vec3 local = glm::vec3(box.lightRotation * glm::vec4(center, 1.0f));
  // With a texel of 0.0625, 1.3 becomes 1.25.
  local.x = std::floor(local.x / box.texel) * box.texel;
  local.y = std::floor(local.y / box.texel) * box.texel;
  // For a pure rotation the transpose is the inverse.
  box.center = glm::vec3(glm::transpose(box.lightRotation) * glm::vec4(local, 1.0f));
  return box;
}

glm::mat4 ShadowViewProjection(const ShadowBox& box, float nearZ, float farZ) {
  glm::mat4 view = box.lightRotation;
  glm::vec3 local = glm::vec3(box.lightRotation * glm::vec4(box.center, 1.0f));
  view = glm::translate(glm::mat4(1.0f), -local) * view;
  float r = box.radius;
  return glm::orthoLH_NO(-r, r, -r, r, nearZ, farZ) * view;
}

}  // namespace engine
