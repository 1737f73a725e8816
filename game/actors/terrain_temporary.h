#pragma once
// Ground that gives way: 1.5 s after the ball touches it, it vanishes for 2 s. Meanwhile it
// flashes, faster as the moment nears, so the player sees it is about to go.
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

class TerrainTemporary : public engine::Component {
 public:
  std::string_view typeName() const override { return "TerrainTemporary"; }

  /// Each contact of the ball starts another run of Work.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Update() override;

  /// Waits 1.5 s, hides the ground, waits 2 s, shows it again.
  engine::Task<void> Work();

  static constexpr double kWarning = 1.5;
  /// Seconds since the warning began; below 0 when none runs.
  double warned() const { return warnedAt_ < 0 ? -1.0 : nowAt_ - warnedAt_; }

 private:
  double warnedAt_ = -1.0;  // game time the running warning began
  double nowAt_ = 0.0;
  bool flashed_ = false;
};
