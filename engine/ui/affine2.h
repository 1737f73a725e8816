#pragma once
// The flat part of a transform, all the canvas needs: p' = x * p.x + y * p.y + t. Turns about
// the depth axis, scales and moves are exact; tilts out of the screen are flattened.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::ui {

struct Affine2 {
  glm::vec2 x{1.0f, 0.0f};
  glm::vec2 y{0.0f, 1.0f};
  glm::vec2 t{0.0f, 0.0f};

  static Affine2 FromMatrix(const glm::mat4& m) {
    return {glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3])};
  }
  /// Translation, then rotation, then scale, as a transform's local matrix.
  static Affine2 FromPose(glm::vec3 position, const glm::quat& rotation, glm::vec3 scale) {
    glm::mat3 r = glm::mat3_cast(rotation);
    return {glm::vec2(r[0]) * scale.x, glm::vec2(r[1]) * scale.y, glm::vec2(position)};
  }

  glm::vec2 Apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
  /// This after `local`: (this * local)(p) = this(local(p)).
  Affine2 operator*(const Affine2& local) const {
    return {x * local.x.x + y * local.x.y, x * local.y.x + y * local.y.y, Apply(local.t)};
  }
  /// Scaled by `k` about the local origin.
  Affine2 Scaled(float k) const { return {x * k, y * k, t}; }
};

}  // namespace engine::ui
