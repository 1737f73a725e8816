/*
 * Steps a camera shake and a scale pulse by fixed time slices and checks their size on the way and
 * their exact rest values at the end.
 */
#include "engine/fx/camera_shake.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::fx {
namespace {

TEST(CameraShakeTest, StaysWithinItsAmplitudeAndEndsExactlyAtRest) {
  CameraShake shake;
  EXPECT_EQ(shake.offset(), glm::vec3(0.0f));
  shake.Kick(0.3f, 0.25f);
  float largest = 0.0f;
  int frames = 0;
  while (shake.active()) {
    shake.Update(1.0f / 60.0f);
    largest = std::max(largest, glm::length(shake.offset()));
    // The amplitude bounds x and y separately, so the length of the offset may exceed 0.3.
    EXPECT_LE(std::abs(shake.offset().x), 0.3f + 1e-6f);
    EXPECT_LE(std::abs(shake.offset().y), 0.3f + 1e-6f);
    ++frames;
  }
  // 0.25 s at 60 frames a second is 15 frames; one either way allows for rounding in the summed
  // steps.
  EXPECT_NEAR(frames, 15, 1);  // 0.25 s
  EXPECT_GT(largest, 0.05f) << "it does move";
  EXPECT_EQ(shake.offset(), glm::vec3(0.0f));
}

TEST(CameraShakeTest, AWeakKickDoesNotCutAStrongShakeShort) {
  CameraShake shake;
  shake.Kick(0.3f, 0.25f);
  shake.Update(0.05f);
  float before = shake.strength();
  // The first shake has 0.2 s left and is still stronger than 0.05, so this kick changes nothing,
  // while the 0.4 one below takes over.
  shake.Kick(0.05f, 0.25f);
  EXPECT_FLOAT_EQ(shake.strength(), before);
  shake.Kick(0.4f, 0.2f);
  EXPECT_FLOAT_EQ(shake.strength(), 0.4f);
}

TEST(PulseTest, SwellsHalfwayAndSettlesBackToOne) {
  Pulse pulse;
  EXPECT_FLOAT_EQ(pulse.scale(), 1.0f);
  pulse.Trigger(0.3f, 0.2f);
  // Half of the 0.2 s, where the scale peaks at 1 + 0.3.
  pulse.Update(0.1f);
  EXPECT_NEAR(pulse.scale(), 1.3f, 1e-5f);
  pulse.Update(0.1f);
  EXPECT_FALSE(pulse.active());
  EXPECT_FLOAT_EQ(pulse.scale(), 1.0f);
}

}  // namespace
}  // namespace engine::fx
