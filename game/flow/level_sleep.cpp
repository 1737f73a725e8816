/*
 * Moves levels between two maps, awake and asleep, as the current level changes. Add files placed
 * pieces under awake; Refresh turns the levels left behind into records and hands out the records
 * of those near again. From then on neither map holds such a level until the caller places its
 * pieces through Add, and only after that can Restore find it.
 */
#include "game/flow/level_sleep.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/tween/subtree_sleep.h"
#include "game/flow/level_data.h"

void LevelSleep::Add(int levelId, LevelPiece kind, engine::GameObject& piece, PrefabRef asset) {
  AwakeLevel& level = awake_[levelId];
  std::erase_if(level.pieces, [&](const AwakePiece& p) { return p.placed.kind == kind || !p.object; });
  level.pieces.push_back(
      {{kind, std::move(asset), piece.transform().position()}, engine::Ref<engine::GameObject>(piece)});
  if (kind == LevelPiece::kRoot) level.watch.emplace(piece);
  dirty_ = true;
}

LevelSleep::Changes LevelSleep::Refresh(int currentLevel) {
  Changes changes;
  if (!dirty_ && refreshedFor_ == currentLevel) return changes;
  dirty_ = false;
  refreshedFor_ = currentLevel;
  // With kAwakeBehind at 1 and current level 5, level 4 and up stay awake and level 3 sleeps.
  const auto awake = [&](int id) { return id >= currentLevel - kAwakeBehind; };
  for (auto it = awake_.begin(); it != awake_.end();) {
    if (awake(it->first)) {
      ++it;
      continue;
    }
    // The index reuses a record already there, so pieces placed after the level fell asleep are
    // appended to it.
    PutToSleep(it->second, asleep_[it->first]);
    changes.fellAsleep.push_back(it->first);
    it = awake_.erase(it);
  }
  for (auto it = asleep_.begin(); it != asleep_.end();) {
    if (!awake(it->first)) {
      ++it;
      continue;
    }
    changes.waking.push_back({it->first, std::move(it->second)});
    it = asleep_.erase(it);
  }
  return changes;
}

void LevelSleep::PutToSleep(AwakeLevel& level, SleepingLevel& record) {
  for (AwakePiece& piece : level.pieces) {
    engine::GameObject* object = piece.object.get();
    if (!object || object->isDestroying()) continue;
    // Progress is read while the root is still in play, before it is put to sleep and destroyed
    // below.
    if (piece.placed.kind == LevelPiece::kRoot && level.watch)
      if (LevelData* data = object->GetComponent<LevelData>()) record.progress = level.watch->Take(*data);
    // Out of play at once, as a sleeping subtree is (no hooks, no bodies, its tweens held); the
    // objects themselves go at the end of the frame.
    engine::SubtreeSleep outOfPlay;
    outOfPlay.Sleep(*object);
    object->scene().Destroy(*object);
    record.pieces.push_back(std::move(piece.placed));
  }
}

void LevelSleep::Restore(int levelId, LevelData& level, const LevelProgress& progress) const {
  auto it = awake_.find(levelId);
  if (it != awake_.end() && it->second.watch) it->second.watch->Restore(level, progress);
}
