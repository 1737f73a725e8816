#pragma once
// The follow camera on the rig "CameraHolder": takes the starting tap, runs the drag control and
// follows the ball, frames the finish gate, shows the ball in the shop and swings back.
#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

class Ball;
class BallRotationFix;

class CameraCtrl : public engine::Component {
 public:
  std::string_view typeName() const override { return "CameraCtrl"; }

  engine::Rigidbody* _ball = nullptr;
  Ball* _playerBall = nullptr;
  BallRotationFix* ballRotationFix = nullptr;

  /// Places the rig behind the first ball.
  void InitCamera();
};
