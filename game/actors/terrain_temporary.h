#pragma once
// Ground that gives way: 1.5 s after the ball touches it, it vanishes for 2 s.
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

class TerrainTemporary : public engine::Component {
 public:
  std::string_view typeName() const override { return "TerrainTemporary"; }

  /// Each contact of the ball starts another run of Work.
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// Waits 1.5 s, hides the ground, waits 2 s, shows it again.
  engine::Task<void> Work();
};
