#pragma once
// Instantiates one level at a time at the end of the chain: start platform (first level only),
// level, finish gate. Builds a level again where it stood: for a revive, or when it wakes.
#include <glm/glm.hpp>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/game_loader.h"
#include "game/core/singleton.h"
#include "game/flow/level_sleep.h"

class LevelData;

class LevelCreator : public Singleton<LevelCreator> {
 public:
  glm::vec3 _lastRootPosition{0.0f};

  engine::Task<LevelData*> CreateLevel(int levelId, bool isLaunch);
  void WrapFinishNode(engine::GameObject& node, int level);

  /// A level root made from `asset` at `position`, with its LevelData added and linked and its
  /// markers hidden; the ball is born at its start.
  LevelData& PlaceLevel(PrefabRef asset, glm::vec3 position, int levelId);
  /// A sleeping level's pieces made again where they stood, and the level given back its
  /// progress; null when the record holds no level root.
  LevelData* Rebuild(int levelId, const SleepingLevel& record);

  /// Shown to the player when a level had to be built from another level's asset.
  static constexpr const char* kLevelReplacedMessage = "这一关加载失败了，换成下一关继续";

 private:
  /// The level's root, from its own asset or, when that cannot be loaded or created, from the
  /// asset of the next level that can: one broken asset must not stall the chain (and with it
  /// every later start on that level).
  engine::Task<std::pair<engine::GameObject*, PrefabRef>> InstantiateLevel(int levelId);
  /// Makes a level of the chain out of an instance of its asset; every piece is recorded for the
  /// level's sleep as it is set up.
  LevelData& SetUpLevel(engine::GameObject& root, PrefabRef asset, int levelId);
  /// A start platform or a finish gate.
  engine::GameObject& PlacePiece(LevelPiece kind, PrefabRef asset, glm::vec3 position, int levelId);
  friend class Singleton<LevelCreator>;
  LevelCreator() = default;
};
