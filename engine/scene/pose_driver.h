#pragma once
// Something that owns an object's pose, such as a kinematic rigid body. Tweens and other movers
// that find one on their target move through it, so the body moves with the step instead of
// being teleported.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PoseDriver {
 public:
  virtual ~PoseDriver() = default;
  /// Moves to a world position by the next physics step.
  virtual void MovePosition(glm::vec3 worldPosition) = 0;
  /// Turns to a world rotation by the next physics step.
  virtual void MoveRotation(glm::quat worldRotation) = 0;
};

}  // namespace engine
