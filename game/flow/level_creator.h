#pragma once
// Instantiates one level at a time at the end of the chain: start platform (first level only),
// level, finish gate.
#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"

class LevelData;

class LevelCreator : public Singleton<LevelCreator> {
 public:
  glm::vec3 _lastRootPosition{0.0f};

  engine::Task<LevelData*> CreateLevel(int levelId, bool isLaunch);
  void WrapFinishNode(engine::GameObject& node, int level);

  /// Shown to the player when a level had to be built from another level's asset.
  static constexpr const char* kLevelReplacedMessage = "这一关加载失败了，换成下一关继续";

 private:
  /// The level's root, from its own asset or, when that cannot be loaded or created, from the
  /// asset of the next level that can: one broken asset must not stall the chain (and with it
  /// every later start on that level).
  engine::Task<engine::GameObject*> InstantiateLevel(int levelId);
  friend class Singleton<LevelCreator>;
  LevelCreator() = default;
};
