#pragma once
// A real scene and frame loop with the tween manager plugged in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing_tween {

class TweenTest : public ::testing::Test {
 protected:
  /// Frames of `dt` until `seconds` have passed.
  void Play(double seconds, float dt = 0.25f) {
    int frames = int(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) loop.Frame(dt);
  }

  Scene scene;
  TweenManager tweens{scene};
  FrameLoop loop{scene, {.tweens = &tweens}};
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Same orientation (either sign of the quaternion).
inline void ExpectSameRotation(glm::quat actual, glm::quat expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, tolerance)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace engine::testing_tween
