#include "game/flow/level_sleep.h"

#include <algorithm>

void LevelSleep::Add(int levelId, engine::GameObject& piece) {
  auto& list = pieces_[levelId];
  std::erase_if(list, [](const Piece& p) { return !p.object; });
  list.push_back({engine::Ref<engine::GameObject>(piece)});
  dirty_ = true;
}

void LevelSleep::Refresh(int currentLevel) {
  if (!dirty_ && refreshedFor_ == currentLevel) return;
  dirty_ = false;
  refreshedFor_ = currentLevel;
  for (auto& [id, list] : pieces_) {
    bool awake = id >= currentLevel - kAwakeBehind;
    for (Piece& p : list) {
      engine::GameObject* object = p.object.get();
      if (!object) continue;
      if (!awake && !p.sleep->asleep())
        p.sleep->Sleep(*object);
      else if (awake && p.sleep->asleep())
        p.sleep->Wake();
    }
  }
}

bool LevelSleep::IsAsleep(int levelId) const {
  auto it = pieces_.find(levelId);
  if (it == pieces_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [](const Piece& p) { return p.object && p.sleep->asleep(); });
}
