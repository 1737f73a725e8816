#pragma once
// Turns the game's names and ids into asset keys, one operation per kind of asset.
#include <array>
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"

using PrefabRef = std::shared_ptr<const engine::Prefab>;

class GameLoader : public Singleton<GameLoader> {
 public:
  engine::Task<PrefabRef> LoadUI(std::string name);
  engine::Task<PrefabRef> LoadActor(std::string name);
  /// Cached by id in GameObjectHolder::ballDic; an id without a Shop row fails.
  engine::Task<PrefabRef> LoadBall(int id);
  engine::Task<PrefabRef> LoadLevel(int level);
  engine::Task<PrefabRef> LoadFinishGate();
  engine::Task<PrefabRef> LoadStartPlatform();
  engine::Task<PrefabRef> LoadLevelCoin();
  engine::Task<PrefabRef> LoadSpawnerGravity();
  engine::Task<PrefabRef> LoadSpawnerFast();
  engine::Task<PrefabRef> LoadHeart();
  engine::Task<std::shared_ptr<const engine::AudioClip>> LoadSound(std::string name);

  /// The level assets repeat every kLevelCycle ids: kIntroLevels introductory levels, then the
  /// regular ones.
  static constexpr int kLevelCycle = 84;
  static constexpr int kIntroLevels = 2;
  static std::string LevelKey(int level);
  static std::string UIKey(const std::string& name) { return "Assets/MyGame/Prefabs/UI/" + name + ".prefab"; }
  static std::string ActorKey(const std::string& name) {
    return "Assets/MyGame/Prefabs/Game/" + name + ".prefab";
  }
  static std::string BallKey(const std::string& path) {
    return "Assets/MyGame/Prefabs/balls/" + path + ".prefab";
  }
  static std::string SoundKey(const std::string& name) { return "Assets/MyGame/Sound/" + name + ".mp3"; }
  /// The level objects loaded by name (the LoadX operations above and the preview studio).
  static constexpr std::array<const char*, 7> kActorNames{
      "FinishGate", "LevelStartPlatform", "CollectableCoin", "SpawnerBall", "SpawnerProjectile",
      "heart",      "Photostudio"};

 private:
  friend class Singleton<GameLoader>;
  GameLoader() = default;
};
