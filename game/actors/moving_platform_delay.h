#pragma once
// A platform that waits, travels out to its target, rests there and plays it all back, for ever.
// It leaves from wherever it stands at start.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

class MovingPlatformDelay : public engine::Component {
 public:
  std::string_view typeName() const override { return "MovingPlatformDelay"; }
  /// Fields: "oldPosition" [x, y, z], "targetPosition" [x, y, z], "time", "delay", "stay".
  void Deserialize(const nlohmann::json& fields) override;

  /// Starts the motion.
  void Start() override;

  glm::vec3 oldPosition{0.0f};     // kept for the assets; the motion starts where the platform stands
  glm::vec3 targetPosition{0.0f};  // parent space
  float time = 1;                  // seconds each way
  float delay = 0;                 // wait before moving out
  float stay = 0;                  // wait at the far end
};
