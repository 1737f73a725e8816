#pragma once
// The pieces of the chain that belong to each level: its start platform, its root, its finish
// gate. Levels left well behind the current one sleep: they stay in the scene but their bodies
// are out of the physics world, their objects take no hooks and their tweens hold still. A
// sleeping level wakes as soon as the current level comes near it again.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/subtree_sleep.h"
#include "engine/scene/game_object.h"

class LevelSleep {
 public:
  /// Levels this many behind the current one, and nearer, stay awake: the ball starts on the
  /// gate of the level before, with that level in sight behind it.
  static constexpr int kAwakeBehind = 1;

  void Add(int levelId, engine::GameObject& piece);
  /// Brings every piece to the state the current level asks for; cheap when nothing changed.
  void Refresh(int currentLevel);
  bool IsAsleep(int levelId) const;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    std::unique_ptr<engine::SubtreeSleep> sleep = std::make_unique<engine::SubtreeSleep>();
  };
  std::map<int, std::vector<Piece>> pieces_;
  int refreshedFor_ = 0;
  bool dirty_ = true;
};
