/*
 * Converts between Euler angles and quaternions and supplies angle, interpolation and projection
 * helpers. Euler and EulerAngles depend on the same y * x * z order: change one and the matrix
 * entries read by the other no longer match. Angles cross the interface in degrees and become
 * radians only inside.
 */
#include "engine/math/euler.h"

#include <algorithm>
#include <cmath>

namespace engine::math {
namespace {

float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder such as -1e-6 rounds to exactly 360 in the addition above, so it is
  // brought back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

glm::quat Euler(glm::vec3 d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, kRight);
  glm::quat qy = glm::angleAxis(r.y, kUp);
  glm::quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  // R = Ry * Rx * Rz; the matrix entry m[2][1] (row 1, column 2) is -sin(x).
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Both atan2 pairs carry a factor cos(x) that cancels until x comes within about 0.26 degrees of
  // 90 either way, where it is too small to divide out.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Looking straight along up: any right axis perpendicular to f serves.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  // Right, up and forward stay in this cross order to form a right-handed basis, as quat_cast
  // needs a pure rotation.
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the abs. The dot is the cosine of half the turn: 0.707
  // gives 45, doubled to 90 degrees.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float Angle(glm::vec3 from, glm::vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  float unsignedAngle = Angle(from, to);
  // From +z to +x about +y the cross product is +y, giving +90. Opposite vectors have a zero cross
  // product and give +180.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Flipping b's sign keeps its rotation but takes the shorter arc.
  glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
  glm::quat r = a * (1 - t) + bb * t;
  return glm::normalize(r);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float SmoothStep01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

glm::vec3 Project(glm::vec3 v, glm::vec3 onto) {
  float len2 = glm::dot(onto, onto);
  // A near-zero `onto` yields zero, so ProjectOnPlane then returns v unchanged.
  if (len2 < 1e-15f) return glm::vec3(0);
  return onto * (glm::dot(v, onto) / len2);
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) { return v - Project(v, normal); }

}  // namespace engine::math
