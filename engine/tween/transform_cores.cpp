/*
 * Implements the tweens that need more than a plain mix of two values: rotations, paths along
 * points, and shakes. Constructors only store the settings. Startup reads the current value
 * through the getter and prepares what the motion needs, so it must run before Apply or ApplyAt.
 * Those compute each value from that stored start, not from the previous frame, so errors do not
 * build up and the motion can be played in either direction.
 */
#include "engine/tween/transform_cores.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/euler.h"

namespace engine::detail {

// --- Turns -----------------------------------------------------------------------------------

RotationCore::RotationCore(QuatGetter getter, QuatSetter setter, glm::vec3 degrees, RotateMode mode,
                           float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), degrees_(degrees), mode_(mode) {
  duration_ = std::max(duration, 0.0f);
}

RotationCore::RotationCore(QuatGetter getter, QuatSetter setter, glm::quat target, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), target_(target), toQuaternion_(true) {
  duration_ = std::max(duration, 0.0f);
}

void RotationCore::Startup() {
  start_ = glm::normalize(getter_());
  if (toQuaternion_) {
    // Multiplying on the right makes a relative target a turn about the object's own axes.
    end_ = relative ? start_ * target_ : target_;
    return;
  }
  // A relative turn of the angle modes adds to the start's angles, however far it goes.
  mixEuler_ = mode_ == RotateMode::FastBeyond360 || (relative && mode_ == RotateMode::Fast);
  // Mixing angles instead of quaternions keeps whole turns: 0 to 720 degrees spins twice, while as
  // quaternions both ends are the same rotation.
  if (mixEuler_) {
    startEuler_ = math::EulerAngles(start_);
    endEuler_ = relative ? startEuler_ + degrees_ : degrees_;
  } else if (mode_ == RotateMode::Fast) {
    end_ = math::Euler(degrees_);
  }
}

void RotationCore::Apply(float e) {
  glm::quat q;
  if (mixEuler_) {
    q = math::Euler(startEuler_ + (endEuler_ - startEuler_) * e);
  } else if (toQuaternion_ || mode_ == RotateMode::Fast) {
    // A quaternion and its negative are the same rotation; choosing the sign with a non-negative
    // dot product keeps to the shorter arc.
    q = glm::slerp(start_, glm::dot(start_, end_) < 0 ? -end_ : end_, e);
  } else if (mode_ == RotateMode::WorldAxisAdd) {
    // Multiplied on the left, the turn is about fixed axes; the branch below multiplies on the
    // right, for the object's own axes. Scaling the angles by e lets both go beyond a full turn.
    q = math::Euler(degrees_ * e) * start_;
  } else {
    q = start_ * math::Euler(degrees_ * e);
  }
  setter_(glm::normalize(q));
}

// --- Paths -----------------------------------------------------------------------------------

PathCore::PathCore(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)) {
  duration_ = std::max(duration, 0.0f);
}

void PathCore::Startup() {
  glm::vec3 start = getter_();
  // The current position is the first node, so the list is never empty, even without points.
  nodes_.assign(1, start);
  // Relative points are offsets from the start, not from each other: start 1 with points 2 and 3
  // along one axis gives nodes 1, 3 and 4.
  for (auto p : points_) nodes_.push_back(relative ? start + p : p);
  // Running length up to each node, 0, 2 and 3 in that example, which lets Apply move evenly along
  // the path whatever the spacing.
  distances_.assign(1, 0.0f);
  for (size_t i = 1; i < nodes_.size(); ++i)
    distances_.push_back(distances_.back() + glm::length(nodes_[i] - nodes_[i - 1]));
}

void PathCore::Apply(float e) {
  float total = distances_.back();
  // No length to travel, because there are no points or they all lie on the start; this also
  // avoids searching for a leg.
  if (total <= 0) {
    setter_(nodes_.back());
    return;
  }
  // Clamped so an overshooting ease stops at the path's ends.
  float along = std::clamp(e, 0.0f, 1.0f) * total;
  // Finds the first node beyond the distance. With lengths 0, 2 and 3, e = 0.5 gives 1.5, so node
  // 1 and t = 0.75 of the first leg. The leading 0 keeps i at 1 or more, so i - 1 is valid.
  size_t i = std::upper_bound(distances_.begin(), distances_.end(), along) - distances_.begin();
  // At the full length no node lies beyond, so the last one is used exactly.
  if (i >= nodes_.size()) {
    setter_(nodes_.back());
    return;
  }
  float leg = distances_[i] - distances_[i - 1];
  float t = leg > 0 ? (along - distances_[i - 1]) / leg : 1.0f;
  setter_(nodes_[i - 1] + (nodes_[i] - nodes_[i - 1]) * t);
}

// --- Shakes ----------------------------------------------------------------------------------

namespace {

// Uniform in [lo, hi) from the raw generator: the library's distributions differ between
// standard libraries, and a seeded shake must look the same everywhere.
float Uniform(std::mt19937& rng, float lo, float hi) {
  // Dropping 8 of the 32 bits leaves 24, which a float holds exactly; dividing by 2^24 then keeps
  // the result below 1.
  float unit = float(rng() >> 8) * (1.0f / 16777216.0f);
  return lo + (hi - lo) * unit;
}

}  // namespace

std::vector<glm::vec3> ShakeOffsets(float duration, const ShakeSettings& s, uint32_t seed) {
  std::mt19937 rng(seed);
  // Vibrato counts legs per second: 10 over 0.5 seconds gives 5. Two is the least, one out and one
  // back to rest.
  int legs = std::max(2, int(float(std::max(s.vibrato, 0)) * duration));
  float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
  // The loop leaves the last entry at zero, which brings the shake back to rest.
  std::vector<glm::vec3> out(legs, glm::vec3(0.0f));
  // The order and number of draws are part of the result: adding or moving one changes what a
  // given seed produces.
  float angle = Uniform(rng, 0, 360);
  for (int i = 0; i < legs - 1; ++i) {
    // Each leg heads roughly back the way the last one came, straying by up to `randomness`.
    if (i > 0) angle = angle - 180 + Uniform(rng, -randomness, randomness);
    float r = glm::radians(angle);
    glm::vec3 dir(std::cos(r), std::sin(r), 0.0f);
    // Swings the direction about the up axis, taking it out of the XY plane by up to the same
    // randomness.
    dir = math::AngleAxis(Uniform(rng, -randomness, randomness), math::kUp) * dir;
    // Strength falls linearly by leg: with 5 legs the factors are 1, 0.8, 0.6 and 0.4, before the
    // final zero.
    float fade = s.fadeOut ? 1.0f - float(i) / float(legs) : 1.0f;
    out[i] = dir * s.strength * fade;
  }
  return out;
}

ShakeCore::ShakeCore(Vec3Getter getter, Vec3Setter setter, float duration, const ShakeSettings& settings,
                     uint32_t seed)
    : getVec_(std::move(getter)), setVec_(std::move(setter)), settings_(settings), seed_(seed) {
  duration_ = std::max(duration, 0.0f);
}

ShakeCore::ShakeCore(QuatGetter getter, QuatSetter setter, float duration, const ShakeSettings& settings,
                     uint32_t seed)
    : getQuat_(std::move(getter)), setQuat_(std::move(setter)), settings_(settings), seed_(seed) {
  duration_ = std::max(duration, 0.0f);
}

void ShakeCore::Startup() {
  offsets_ = ShakeOffsets(float(duration_), settings_, seed_);
  // Each constructor sets one getter and setter pair, so just one of these runs, and ApplyAt picks
  // its branch the same way.
  if (getVec_) startVec_ = getVec_();
  if (getQuat_) startQuat_ = getQuat_();
}

void ShakeCore::ApplyAt(float progress) {
  const int legs = int(offsets_.size());
  float scaled = progress * float(legs);
  // Progress 1 would index one past the end, so it stays on the last leg at its full share.
  // Progress 0.5 with 5 legs gives 2.5: leg 2, half done.
  int leg = std::min(int(scaled), legs - 1);
  glm::vec3 from = leg == 0 ? glm::vec3(0.0f) : offsets_[leg - 1];
  // The ease shapes each leg separately, not the shake as a whole.
  glm::vec3 offset = from + (offsets_[leg] - from) * EaseValue(ease, scaled - float(leg));
  if (setVec_) {
    glm::vec3 v = startVec_ + offset;
    // Back at rest the shake leaves the value exactly where it found it.
    if (settings_.snapping && offset != glm::vec3(0.0f)) v = glm::round(v);
    setVec_(v);
  } else {
    // For rotations the offset is read as Euler angles in degrees, applied about the object's own
    // axes.
    setQuat_(glm::normalize(startQuat_ * math::Euler(offset)));
  }
}

}  // namespace engine::detail
