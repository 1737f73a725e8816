#pragma once
// Rotation conventions: +y up, +z forward, +x right; Euler angles in degrees applied z, then x,
// then y (so q = qy * qx * qz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};

glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
/// Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
/// The rotation that looks along `forward` with `up` as its up direction.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);
/// Angle in degrees between two rotations, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);
/// Unsigned angle in degrees between two vectors, in [0, 180].
float Angle(glm::vec3 from, glm::vec3 to);
/// Angle from `from` to `to` in [-180, 180], positive for a positive turn about `axis`.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
/// Normalised component-wise interpolation along the shorter arc, t clamped to [0, 1].
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// Linear interpolation with t clamped to [0, 1].
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
float Lerp(float a, float b, float t);
float SmoothStep01(float t);
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
glm::vec3 Project(glm::vec3 v, glm::vec3 onto);

}  // namespace engine::math
