#pragma once
// Where a transform tween writes: through the object's pose driver when it has one (a kinematic
// body follows with the physics step), else straight into the transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
class PoseDriver;
}  // namespace engine

namespace engine::detail {

PoseDriver* PoseDriverOf(Transform& transform);
void PlacePosition(Transform& transform, glm::vec3 world);
void PlaceLocalPosition(Transform& transform, glm::vec3 local);
void PlaceRotation(Transform& transform, glm::quat world);
void PlaceLocalRotation(Transform& transform, glm::quat local);

}  // namespace engine::detail
