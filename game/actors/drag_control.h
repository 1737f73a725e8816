#pragma once
// The drag control law: the drag's movement since the previous frame pushes the ball, turned by
// the camera rig's heading. The camera runs it every frame of a run; the drag is the input's
// (a finger, the mouse, or the keys' and the stick's virtual drag), scaled by its sensitivity.
#include <glm/glm.hpp>

namespace engine {
class Input;
class Rigidbody;
class Transform;
}  // namespace engine
class Ball;

/// The force of one frame's drag of `delta` pixels (x right, y up): sideways pushes along x,
/// upward forward along z, three times harder on the ground, turned by `rigYawDegrees` about up.
glm::vec3 DragForce(glm::vec2 delta, bool isLand, float rigYawDegrees);

/// One frame of dragging: the drag starting only marks where it started; while it goes on,
/// the movement since the last frame becomes a continuous force on `body`.
void DragControlStep(const engine::Input& input, glm::vec3& startMousePosition, const engine::Transform& rig,
                     const Ball& ball, engine::Rigidbody& body);
