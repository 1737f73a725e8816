/*
 * Turns pointer movement into a force on the ball. The previous pointer position belongs to the
 * caller, CameraCtrl, which also writes it at the starting tap.
 */
#include "game/actors/drag_control.h"

#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/actors/ball.h"

glm::vec3 DragForce(glm::vec2 delta, bool isLand, float rigYawDegrees) {
  float k = isLand ? 3.0f : 1.0f;
  // Screen y becomes ground z: a drag of (10, 5) on the ground gives (30, 0, 15) before the turn.
  glm::vec3 f(k * delta.x, 0.0f, k * delta.y);
  return engine::math::AngleAxis(rigYawDegrees, engine::math::kUp) * f;
}

void DragControlStep(const engine::Input& input, glm::vec3& startMousePosition, const engine::Transform& rig,
                     const Ball& ball, engine::Rigidbody& body) {
  glm::vec3 pointer(input.dragPosition(), 0.0f);
  // Marking the start makes this frame's movement zero, so a new drag doesn't push by the distance
  // from where the last one ended.
  if (input.GetDragDown()) startMousePosition = pointer;
  if (!input.GetDrag()) return;
  glm::vec3 d = (pointer - startMousePosition) * input.dragSensitivity();
  startMousePosition = pointer;
  if (glm::dot(d, d) <= 0.0f) return;
  // Only the heading counts: the rig's pitch while following a fall must not push into the ground.
  float yaw = engine::math::EulerAngles(rig.rotation()).y;
  body.AddForce(DragForce({d.x, d.y}, ball.isLand(), yaw), engine::ForceMode::Force);
}
