#pragma once
// A hammer: swings like a pendulum, spins, or sweeps, driven through its kinematic body.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

class Hammer : public engine::Component {
 public:
  std::string_view typeName() const override { return "Hammer"; }
  /// Fields: "angle" [x, y, z], "time", "type".
  void Deserialize(const nlohmann::json& fields) override;

  /// Takes its body.
  void Awake() override;
  /// Starts the motion of its type.
  void Start() override;

  engine::Rigidbody* rigidbody = nullptr;
  glm::vec3 angle{0.0f};  // degrees, in the object's own axes
  float time = 1;         // seconds of one swing or turn
  int type = 0;           // 0 pendulum, 1 spin, 2 sweep
};
