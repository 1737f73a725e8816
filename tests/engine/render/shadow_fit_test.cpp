/*
 * Checks the box fitted around the camera's view for the shadow map: its size must not depend on
 * where the camera is or looks, it must move in whole texels, and it must enclose the visible
 * slice.
 */
#include "engine/render/shadow_fit.h"

#include <gtest/gtest.h>

#include "engine/math/euler.h"

namespace engine {
namespace {

ShadowViewInput View(glm::vec3 position, glm::vec3 forward) {
  return {position, forward, 60.0f, 540.0f / 960.0f, 0.3f, 40.0f, math::Euler(50, 30, 0) * math::kForward,
          1024};
}

TEST(ShadowFitTest, BoxKeepsItsSizeAndMovesInWholeTexels) {
  ShadowBox a = FitShadowBox(View({0, 2, 0}, {0, -0.3f, 1}));
  ShadowBox b = FitShadowBox(View({0.37f, 2.1f, 5.3f}, {1, -0.5f, 0.2f}));
  EXPECT_FLOAT_EQ(a.radius, b.radius);
  EXPECT_FLOAT_EQ(a.texel, 2 * a.radius / 1024);
  // The move between the centres is turned into light space and divided by the texel size; whole
  // numbers in x and y keep shadow edges from shimmering as the camera moves.
  glm::vec3 step = glm::vec3(a.lightRotation * glm::vec4(b.center - a.center, 0.0f)) / a.texel;
  EXPECT_NEAR(step.x, std::round(step.x), 1e-2);
  EXPECT_NEAR(step.y, std::round(step.y), 1e-2);
}

TEST(ShadowFitTest, TheWholeViewSliceFitsInTheBox) {
  ShadowViewInput in = View({1, 3, -2}, glm::normalize(glm::vec3(0.2f, -0.4f, 1)));
  ShadowBox box = FitShadowBox(in);
  glm::mat4 vp = ShadowViewProjection(box, -100.0f, box.radius);
  glm::quat look = math::LookRotation(in.cameraForward);
  float t = std::tan(glm::radians(in.fieldOfView) / 2);
  for (float d : {in.nearPlane, in.distance})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // Half the height at depth d is d times tan(fov / 2): at 40 with 60 degrees about 23.1,
        // and half the width is 0.5625 of that, about 13.
        glm::vec3 corner = in.cameraPosition + look * glm::vec3(sx * t * d * in.aspect, sy * t * d, d);
        glm::vec4 clip = vp * glm::vec4(corner, 1.0f);
        EXPECT_LE(std::abs(clip.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(clip.y), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(clip.z), 1.0f + 1e-4f);
      }
}

}  // namespace
}  // namespace engine
