#pragma once
// A trampoline: the ball entering its trigger is launched along the trampoline's forward axis.
#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

class Trampoline : public engine::Component {
 public:
  std::string_view typeName() const override { return "Trampoline"; }
  /// Field: "power".
  void Deserialize(const nlohmann::json& fields) override;

  /// Gives the trampoline a kinematic body.
  void Awake() override;
  /// The ball is launched.
  void OnTriggerEnter(engine::Collider& other) override;

  /// Adds `power` along the forward axis to the body's velocity, whatever its mass.
  void Boom(engine::Rigidbody* body);

  float power = 15;
};
