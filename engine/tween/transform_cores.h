#pragma once
// The tweens that need more than a straight mix of two values: turns, paths and shakes.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

/// How a turn to Euler angles is played.
enum class RotateMode {
  /// The shortest turn to the orientation the angles give.
  Fast,
  /// The Euler angles themselves are mixed, from the start's (each in [0, 360)) to the target,
  /// so (0, 360, 0) from rest is a whole turn.
  FastBeyond360,
  /// Turns by the angles about the axes of the parent (world for world tweens), added to the start.
  WorldAxisAdd,
  /// Turns by the angles about the object's own axes, added to the start.
  LocalAxisAdd,
};

/// A shake: a zigzag of offsets around the start, back to the start at the end.
struct ShakeSettings {
  /// Largest offset along each axis (units for positions, degrees for turns).
  glm::vec3 strength{1.0f};
  /// Legs of the zigzag per second.
  int vibrato = 10;
  /// Degrees by which each leg's direction strays from straight back, 0 to 180.
  float randomness = 90;
  /// Positions rounded to whole units.
  bool snapping = false;
  /// The offsets shrink towards the end.
  bool fadeOut = true;
};

namespace detail {

using QuatGetter = std::function<glm::quat()>;
using QuatSetter = std::function<void(glm::quat)>;
using Vec3Getter = std::function<glm::vec3()>;
using Vec3Setter = std::function<void(glm::vec3)>;

class RotationCore : public LeafCore {
 public:
  /// A turn to (or, relative, by) Euler angles.
  RotationCore(QuatGetter getter, QuatSetter setter, glm::vec3 degrees, RotateMode mode, float duration);
  /// The shortest turn to a rotation.
  RotationCore(QuatGetter getter, QuatSetter setter, glm::quat target, float duration);

 protected:
  void Startup() override;
  void Apply(float eased) override;

 private:
  QuatGetter getter_;
  QuatSetter setter_;
  glm::vec3 degrees_{0.0f};
  glm::quat target_{1, 0, 0, 0};
  RotateMode mode_ = RotateMode::Fast;
  bool toQuaternion_ = false;
  bool mixEuler_ = false;
  glm::quat start_{1, 0, 0, 0};
  glm::quat end_{1, 0, 0, 0};
  glm::vec3 startEuler_{0.0f}, endEuler_{0.0f};
};

/// Along straight legs from the start through the points, at an even speed.
class PathCore : public LeafCore {
 public:
  PathCore(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points, float duration);

 protected:
  void Startup() override;
  void Apply(float eased) override;

 private:
  Vec3Getter getter_;
  Vec3Setter setter_;
  std::vector<glm::vec3> points_;
  std::vector<glm::vec3> nodes_;  // start, then the points
  std::vector<float> distances_;  // along the path to each node
};

/// The zigzag offsets of a shake: one end point per leg, the last one zero.
std::vector<glm::vec3> ShakeOffsets(float duration, const ShakeSettings& settings, uint32_t seed);

/// Shakes a vec3 (positions) or a rotation (offsets in Euler degrees on the start).
class ShakeCore : public LeafCore {
 public:
  ShakeCore(Vec3Getter getter, Vec3Setter setter, float duration, const ShakeSettings& settings,
            uint32_t seed);
  ShakeCore(QuatGetter getter, QuatSetter setter, float duration, const ShakeSettings& settings,
            uint32_t seed);

 protected:
  void Startup() override;
  /// The ease shapes each leg, not the whole shake.
  void ApplyAt(float progress) override;
  void Apply(float) override {}

 private:
  Vec3Getter getVec_;
  Vec3Setter setVec_;
  QuatGetter getQuat_;
  QuatSetter setQuat_;
  ShakeSettings settings_;
  uint32_t seed_;
  std::vector<glm::vec3> offsets_;
  glm::vec3 startVec_{0.0f};
  glm::quat startQuat_{1, 0, 0, 0};
};

}  // namespace detail
}  // namespace engine
