/*
 * Registers the ball and camera component types in the global registry under fixed names, so it
 * must run before data naming them is loaded.
 */
#include "game/actors/register_ball_camera.h"

#include "engine/scene/component_registry.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/actors/camera_ctrl.h"

void RegisterBallAndCameraComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
  registry.Register<Ball>("Ball");
  registry.Register<BallRotationFix>("BallRotationFix");
  registry.Register<CameraCtrl>("CameraCtrl");
}
