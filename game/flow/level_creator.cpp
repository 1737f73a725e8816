#include "game/flow/level_creator.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/math/euler.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/game_loader.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"
#include "game/ui/game_language.h"
#include "game/ui/screens/scroll_text.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr glm::vec3 kForward = engine::math::kForward;

engine::GameObject& RequireChild(engine::GameObject& node, const char* name) {
  engine::GameObject* child = node.FindChild(name);
  if (!child) throw std::runtime_error(node.name() + " has no child \"" + name + "\"");
  return *child;
}

}  // namespace

engine::Task<LevelData*> LevelCreator::CreateLevel(int levelId, bool isLaunch) {
  engine::Scene& scene = *engine::Scene::Active();
  GameLoader& loader = GameLoader::Instance();
  if (isLaunch) {
    PrefabRef platformAsset = co_await loader.LoadStartPlatform();
    engine::GameObject& platform = engine::Instantiate(scene, *platformAsset, nullptr, _lastRootPosition);
    _lastRootPosition = platform.transform().position() - 6.0f * kForward;
    LevelLoadMgr::Instance().sleep().Add(levelId, platform);
  }
  engine::GameObject& root = *co_await InstantiateLevel(levelId);
  LevelData& data = root.AddComponent<LevelData>();
  data.levelId = levelId;
  data.Link();
  LevelLoadMgr::Instance().sleep().Add(levelId, root);
  RequireChild(root, "Dummy Start").SetActive(false);
  engine::GameObject& finish = RequireChild(root, "Dummy Finish");
  _lastRootPosition = finish.transform().position() - 2.5f * kForward;
  finish.SetActive(false);
  engine::Ref<LevelData> alive(data);

  PrefabRef gateAsset = co_await loader.LoadFinishGate();
  engine::GameObject& gate = engine::Instantiate(scene, *gateAsset, nullptr, _lastRootPosition);
  WrapFinishNode(gate, levelId);
  LevelLoadMgr::Instance().sleep().Add(levelId, gate);
  _lastRootPosition = RequireChild(gate, "Terrain Normal").transform().position() - 6.0f * kForward;
  if (!alive) throw std::runtime_error("level " + std::to_string(levelId) + " was destroyed while created");
  alive->bornPosition = root.transform().position() + 6.0f * kForward;
  co_return alive.get();
}

engine::Task<engine::GameObject*> LevelCreator::InstantiateLevel(int levelId) {
  constexpr int kAssetsToTry = GameLoader::kLevelCycle;  // every level asset once
  engine::Scene& scene = *engine::Scene::Active();
  std::set<std::string> tried;
  for (int source = levelId; source < levelId + kAssetsToTry; ++source) {
    const std::string key = GameLoader::LevelKey(source);
    if (!tried.insert(key).second) continue;
    try {
      PrefabRef asset = co_await GameLoader::Instance().LoadLevel(source);
      engine::GameObject& root = engine::Instantiate(scene, *asset, nullptr, _lastRootPosition);
      if (!root.FindChild("Dummy Start") || !root.FindChild("Dummy Finish")) {
        scene.Destroy(root);
        throw std::runtime_error(key + " has no \"Dummy Start\" and \"Dummy Finish\"");
      }
      if (source != levelId) {
        engine::Logf("level {} is built from {} instead", levelId, key);
        UIManager::Instance().OpenPage(UIName::ScrollText, [](engine::GameObject& page) {
          GameLanguage::ScrollText = kLevelReplacedMessage;
          if (auto* marquee = page.GetComponent<ScrollText>()) marquee->isUpdate = true;
        });
      }
      co_return &root;
    } catch (const std::exception& e) {
      engine::Logf("level {} could not be created from {}: {}", levelId, key, e.what());
    }
  }
  throw std::runtime_error(fmt::format("level {} could not be created from any level asset", levelId));
}

void LevelCreator::WrapFinishNode(engine::GameObject& node, int level) {
  FinishGateLogic& gate = node.AddComponent<FinishGateLogic>();
  gate.level = level;
  gate.RefreshState();
}
