#pragma once
// The scene's starting point: boots the game flow once the scene runs.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "game/core/context_value.h"

class GameSceneLauncher : public engine::Component {
 public:
  std::string_view typeName() const override { return "GameSceneLauncher"; }
  void Start() override;

  /// The boot, for tests and tools that wait for it.
  engine::Task<void> boot;
  /// Why the boot stopped, once it has: the app shows it and ends the run.
  static inline ContextValue<std::optional<std::string>> bootFailure{std::nullopt};
};
