#pragma once
// The pieces of the chain that belong to each level: its start platform, its root, its finish
// gate. Levels left well behind the current one sleep: their pieces leave the scene and a small
// record stays, enough to build them again where they stood and as play had left them. A
// sleeping level wakes as soon as the current level comes near it again.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "game/core/game_loader.h"
#include "game/flow/level_progress.h"

class LevelData;

enum class LevelPiece { kStartPlatform, kRoot, kFinishGate };

/// One piece as it was placed: the asset it was made from and where its root stood.
struct PlacedPiece {
  LevelPiece kind = LevelPiece::kRoot;
  PrefabRef asset;
  glm::vec3 position{0.0f};
};

struct SleepingLevel {
  std::vector<PlacedPiece> pieces;  // in the order they went to sleep
  LevelProgress progress;
};

class LevelSleep {
 public:
  /// Levels this many behind the current one, and nearer, stay awake: the ball starts on the
  /// gate of the level before, with that level in sight behind it.
  static constexpr int kAwakeBehind = 1;

  /// A piece just placed from `asset`; it takes the place of the level's piece of that kind. A
  /// root is watched from here on, so it must be linked already.
  void Add(int levelId, LevelPiece kind, engine::GameObject& piece, PrefabRef asset);

  struct Waking {
    int levelId = 0;
    SleepingLevel record;
  };
  struct Changes {
    std::vector<int> fellAsleep;
    std::vector<Waking> waking;  // out of the sleep: to be built again from their records
  };
  /// Puts the levels the current one has left behind to sleep, their pieces destroyed at the end
  /// of the frame, and hands over the sleeping ones it has come near again. Cheap when nothing
  /// changed.
  Changes Refresh(int currentLevel);
  bool IsAsleep(int levelId) const { return asleep_.contains(levelId); }
  /// Gives a level just built again from its record the progress it had.
  void Restore(int levelId, LevelData& level, const LevelProgress& progress) const;

 private:
  struct AwakePiece {
    PlacedPiece placed;
    engine::Ref<engine::GameObject> object;
  };
  struct AwakeLevel {
    std::vector<AwakePiece> pieces;
    std::optional<LevelProgressWatch> watch;
  };
  /// Adds to `record` what it needs to build the level's pieces again, and destroys them. A level
  /// may fall asleep while it is still being created: its later pieces join it.
  void PutToSleep(AwakeLevel& level, SleepingLevel& record);

  std::map<int, AwakeLevel> awake_;
  std::map<int, SleepingLevel> asleep_;
  int refreshedFor_ = 0;
  bool dirty_ = true;
};
