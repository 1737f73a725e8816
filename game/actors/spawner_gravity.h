#pragma once
// A spawner that throws balls along its forward axis; gravity does the rest.
#include "engine/scene/component.h"

class SpawnerGravity : public engine::Component {
 public:
  std::string_view typeName() const override { return "SpawnerGravity"; }
  /// Fields: "interval", "delay", "power".
  void Deserialize(const nlohmann::json& fields) override;

  /// Counts time and throws.
  void Update() override;

  float interval = 2;  // seconds between throws
  float delay = 0;     // extra wait before the first one
  float power = 3;     // launch speed along the forward axis
  float time = 0;      // accumulated

 private:
  void Throw();
};
