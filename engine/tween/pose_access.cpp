/*
 * Routes each pose write to the object's pose driver if it has one, else to the transform. The
 * driver is given world poses, so the local variants convert through the parent before handing
 * over.
 */
#include "engine/tween/pose_access.h"

#include "engine/scene/game_object.h"
#include "engine/scene/pose_driver.h"

namespace engine::detail {

// Looked up on every write: the body may be added after the tween starts, or removed.
PoseDriver* PoseDriverOf(Transform& transform) { return transform.gameObject().GetComponent<PoseDriver>(); }

void PlacePosition(Transform& transform, glm::vec3 world) {
  if (auto* driver = PoseDriverOf(transform))
    driver->MovePosition(world);
  else
    transform.SetPosition(world);
}

void PlaceLocalPosition(Transform& transform, glm::vec3 local) {
  if (auto* driver = PoseDriverOf(transform)) {
    Transform* parent = transform.parent();
    // Without a parent, local and world space coincide, so the value passes unchanged.
    driver->MovePosition(parent ? parent->TransformPoint(local) : local);
  } else {
    transform.SetLocalPosition(local);
  }
}

void PlaceRotation(Transform& transform, glm::quat world) {
  if (auto* driver = PoseDriverOf(transform))
    driver->MoveRotation(world);
  else
    transform.SetRotation(world);
}

void PlaceLocalRotation(Transform& transform, glm::quat local) {
  if (auto* driver = PoseDriverOf(transform)) {
    Transform* parent = transform.parent();
    // Parent rotation goes on the left to turn local into world; normalizing removes the rounding
    // drift of the product.
    driver->MoveRotation(parent ? glm::normalize(parent->rotation() * local) : local);
  } else {
    transform.SetLocalRotation(local);
  }
}

}  // namespace engine::detail
