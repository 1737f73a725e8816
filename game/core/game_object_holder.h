#pragma once
// The object templates that level objects copy at run time, loaded once during boot, and the
// ball templates cached by ball id.
#include <map>

#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/core/game_loader.h"
#include "game/core/singleton.h"

class PhotoStudio;

class GameObjectHolder : public Singleton<GameObjectHolder> {
 public:
  PrefabRef levelCoin;
  PrefabRef spawnGravity;
  PrefabRef spawnFast;
  PrefabRef heart;
  /// The live preview studio, made during Load.
  engine::Ref<PhotoStudio> photoStudio;
  /// Only grows: an entry is never replaced or removed.
  std::map<int, PrefabRef> ballDic;

  /// The templates, strictly one after another.
  engine::Task<void> Load();

 private:
  friend class Singleton<GameObjectHolder>;
  GameObjectHolder() = default;
};
