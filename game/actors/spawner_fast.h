#pragma once
// A spawner that fires projectiles in a straight line from its start portal to its end portal.
#include "engine/scene/component.h"
#include "game/core/node_path.h"

class SpawnerFast : public engine::Component {
 public:
  std::string_view typeName() const override { return "SpawnerFast"; }
  static const NodeBindings<SpawnerFast>& Bindings();
  /// Fields: "interval", "delay", "motionTime".
  void Deserialize(const nlohmann::json& fields) override;

  /// Finds the portals.
  void Awake() override;
  /// Counts time and fires.
  void Update() override;

  float interval = 2;    // seconds between projectiles
  float delay = 0;       // extra wait before the first one
  float motionTime = 5;  // seconds of flight from portal to portal
  float time = 0;        // accumulated
  engine::Transform* startTrans = nullptr;
  engine::Transform* endTrans = nullptr;

 private:
  void Fire();
};
