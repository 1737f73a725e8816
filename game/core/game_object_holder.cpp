#include "game/core/game_object_holder.h"

engine::Task<void> GameObjectHolder::Load() {
  GameLoader& loader = GameLoader::Instance();
  levelCoin = co_await loader.LoadLevelCoin();
  spawnGravity = co_await loader.LoadSpawnerGravity();
  spawnFast = co_await loader.LoadSpawnerFast();
  heart = co_await loader.LoadHeart();
}
