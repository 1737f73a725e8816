#pragma once
// Which level ids exist: the current level and the two after it, created one at a time as the
// player advances; never removed, except that a normal revive rebuilds the current level.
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
  std::map<int, engine::Ref<LevelData>> levels;
  std::vector<int> loadedLevels;

  void Init(int launchLevelId);
  engine::Task<void> LoadLevel();
  void OnBeginGame();
  /// The current level, or null while it has not been created (or is being rebuilt). A query:
  /// it wakes nothing.
  LevelData* FindCurrentLevel() const;
  /// The current level; throws when it has not been created.
  LevelData& GetCurrentLevel();
  /// Puts the levels behind the current one to sleep and wakes the ones near it; cheap when the
  /// current level has not changed.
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
