#pragma once
// A platform travelling back and forth between two points of its parent's space, for ever.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

class MovingPlatform : public engine::Component {
 public:
  std::string_view typeName() const override { return "MovingPlatform"; }
  /// Fields: "oldPosition" [x, y, z], "targetPosition" [x, y, z], "time".
  void Deserialize(const nlohmann::json& fields) override;

  /// Starts the motion.
  void Start() override;

  glm::vec3 oldPosition{0.0f};     // parent space
  glm::vec3 targetPosition{0.0f};  // parent space
  float time = 1;                  // seconds each way
};
