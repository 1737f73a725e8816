#pragma once
// Put on whatever strikes the ball (a hammer, a projectile, a thrown ball): the camera shakes
// when it hits. The strike sound is the ball's own (Ball plays it on every contact of this kind).
#include "engine/scene/component.h"

class StrikeShake : public engine::Component {
 public:
  std::string_view typeName() const override { return "StrikeShake"; }
  /// Shakes the camera when the other side is the ball.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
