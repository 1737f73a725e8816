#pragma once
// Which level ids exist: the current level and the two after it, created one at a time as the
// player advances; never removed, except that a normal revive rebuilds the current level. The
// levels left behind sleep outside the scene and are built again when the current level comes
// back to them.
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/core/event_center.h"
#include "game/core/singleton.h"
#include "game/flow/level_data.h"
#include "game/flow/level_sleep.h"

class LevelLoadMgr : public Singleton<LevelLoadMgr> {
 public:
  int loadedLevelId = 0;
  /// Every created level by id; null while it sleeps (or is being rebuilt).
  std::map<int, engine::Ref<LevelData>> levels;
  std::vector<int> loadedLevels;

  void Init(int launchLevelId);
  engine::Task<void> LoadLevel();
  void OnBeginGame();
  /// The current level, or null while it has not been created (or is being rebuilt, or sleeps).
  /// A query: it wakes nothing.
  LevelData* FindCurrentLevel() const;
  /// The current level; throws when it has not been created.
  LevelData& GetCurrentLevel();
  /// Puts the levels behind the current one to sleep and builds the ones near it again; cheap
  /// when the current level has not changed.
  void RefreshSleep();
  /// Started, not awaited: replaces the current level's objects with a fresh instance.
  void ReLoadLevel();
  /// The pieces of each level, and which of them sleep.
  LevelSleep& sleep() { return sleep_; }

 private:
  friend class Singleton<LevelLoadMgr>;
  LevelLoadMgr() = default;

  LevelSleep sleep_;
  Subscriptions listeners_;
};
