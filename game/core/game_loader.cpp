/*
 * Forms an asset key from a name, ball id or level number and passes it to ResManager, whose task
 * delivers the shared asset. Balls differ: the holder's cache is tried first, and on a miss the
 * Shop row supplies the path. The loaders without arguments go through LoadActor with a fixed
 * name.
 */
#include "game/core/game_loader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/core/game_object_holder.h"
#include "game/core/res_manager.h"
#include "game/data/shop_mgr.h"

std::string GameLoader::LevelKey(int level) {
  int m = level % kLevelCycle;
  // Multiples of the cycle leave 0 and negative levels 0 or less, so they use level 1: 84 gives
  // pre_levels/001_v01, while 87 leaves 3 and gives levels/003_v01.
  if (m <= 0) m = 1;
  const char* folder = m <= kIntroLevels ? "pre_levels" : "levels";
  return fmt::format("Assets/MyGame/Prefabs/{}/{:03}_v01.prefab", folder, m);
}

engine::Task<PrefabRef> GameLoader::LoadUI(std::string name) {
  return ResManager::Instance().LoadAssetAsync<engine::Prefab>(UIKey(name));
}

engine::Task<PrefabRef> GameLoader::LoadActor(std::string name) {
  return ResManager::Instance().LoadAssetAsync<engine::Prefab>(ActorKey(name));
}

engine::Task<PrefabRef> GameLoader::LoadBall(int id) {
  auto& ballDic = GameObjectHolder::Instance().ballDic;
  // A cached ball completes without reading the Shop table or starting a load.
  if (auto it = ballDic.find(id); it != ballDic.end()) co_return it->second;
  const ShopBean* row = ShopMgr::instance().GetDataById(id);
  if (!row) throw std::runtime_error(fmt::format("no Shop row for ball {}", id));
  std::string key = BallKey(row->Path());
  // Other code can run during this wait, so the holder is fetched again afterwards instead of
  // reusing ballDic.
  PrefabRef ball = co_await ResManager::Instance().LoadAssetAsync<engine::Prefab>(key);
  // Two loads of one id may overlap; the first to finish fills the entry, both get a template.
  GameObjectHolder::Instance().ballDic.emplace(id, ball);
  co_return ball;
}

engine::Task<PrefabRef> GameLoader::LoadLevel(int level) {
  return ResManager::Instance().LoadAssetAsync<engine::Prefab>(LevelKey(level));
}

engine::Task<PrefabRef> GameLoader::LoadFinishGate() { return LoadActor("FinishGate"); }
engine::Task<PrefabRef> GameLoader::LoadStartPlatform() { return LoadActor("LevelStartPlatform"); }
engine::Task<PrefabRef> GameLoader::LoadLevelCoin() { return LoadActor("CollectableCoin"); }
engine::Task<PrefabRef> GameLoader::LoadSpawnerGravity() { return LoadActor("SpawnerBall"); }
engine::Task<PrefabRef> GameLoader::LoadSpawnerFast() { return LoadActor("SpawnerProjectile"); }
engine::Task<PrefabRef> GameLoader::LoadHeart() { return LoadActor("heart"); }

engine::Task<std::shared_ptr<const engine::AudioClip>> GameLoader::LoadSound(std::string name) {
  return ResManager::Instance().LoadAssetAsync<engine::AudioClip>(SoundKey(name));
}
