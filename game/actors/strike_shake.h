#pragma once
// Put on whatever strikes the ball (a hammer, a projectile, a thrown ball): the camera shakes
// when it hits. The strike sound is the ball's own (Ball plays it on every contact of this kind).
#include "engine/scene/component.h"

class StrikeShake : public engine::Component {
 public:
  std::string_view typeName() const override { return "StrikeShake"; }
  /// Closing speed (units per second) below which a touch is not a strike.
  static constexpr float kMinSpeed = 1.5f;
  /// Shakes the camera when the other side is the ball and they met hard enough.
  void OnCollisionEnter(const engine::Collision& collision) override;
};
