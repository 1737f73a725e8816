/*
 * Builds the chain of level pieces, each placed by where the one before it ends. CreateLevel loads
 * and places them in turn, and _lastRootPosition carries the end of the chain from piece to piece,
 * also across the co_awaits, so two creations must not overlap. SetUpLevel and PlacePiece finish a
 * fresh instance and record it for the level's sleep. Rebuild goes through the same two with
 * recorded assets and positions, and leaves the end of the chain alone.
 */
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
#include "game/flow/world_look.h"
#include "game/ui/game_language.h"
#include "game/ui/screens/scroll_text.h"

namespace {

// The chain grows against this axis: offsets to the next piece subtract it, and the born point
// adds it to step back.
constexpr glm::vec3 kForward = engine::math::kForward;

engine::GameObject& RequireChild(engine::GameObject& node, const char* name) {
  engine::GameObject* child = node.FindChild(name);
  if (!child) throw std::runtime_error(node.name() + " has no child \"" + name + "\"");
  return *child;
}

}  // namespace

engine::Task<LevelData*> LevelCreator::CreateLevel(int levelId, bool isLaunch) {
  GameLoader& loader = GameLoader::Instance();
  if (isLaunch) {
    PrefabRef platformAsset = co_await loader.LoadStartPlatform();
    engine::GameObject& platform =
        PlacePiece(LevelPiece::kStartPlatform, platformAsset, _lastRootPosition, levelId);
    _lastRootPosition = platform.transform().position() - 6.0f * kForward;
  }
  auto [root, asset] = co_await InstantiateLevel(levelId);
  LevelData& data = SetUpLevel(*root, std::move(asset), levelId);
  // SetUpLevel has already hidden this marker, so the lookup counts on FindChild returning
  // inactive children too.
  _lastRootPosition = RequireChild(*root, "Dummy Finish").transform().position() - 2.5f * kForward;
  engine::Ref<LevelData> alive(data);

  PrefabRef gateAsset = co_await loader.LoadFinishGate();
  // If the level fell asleep during the load, this gate opens a new awake entry for the id, and a
  // later refresh that still finds the level far behind moves it into the same sleeping record.
  engine::GameObject& gate = PlacePiece(LevelPiece::kFinishGate, gateAsset, _lastRootPosition, levelId);
  _lastRootPosition = RequireChild(gate, "Terrain Normal").transform().position() - 6.0f * kForward;
  // The current level may have run so far ahead meanwhile that this one already sleeps.
  if (!alive && LevelLoadMgr::Instance().sleep().IsAsleep(levelId)) co_return nullptr;
  if (!alive) throw std::runtime_error("level " + std::to_string(levelId) + " was destroyed while created");
  co_return alive.get();
}

LevelData& LevelCreator::PlaceLevel(PrefabRef asset, glm::vec3 position, int levelId) {
  engine::GameObject& root = engine::Instantiate(*engine::Scene::Active(), *asset, nullptr, position);
  return SetUpLevel(root, std::move(asset), levelId);
}

LevelData& LevelCreator::SetUpLevel(engine::GameObject& root, PrefabRef asset, int levelId) {
  LevelData& data = root.AddComponent<LevelData>();
  data.levelId = levelId;
  // Linking comes first: it goes by child names, and DressLevel may add children of its own to the
  // root. The watch that Add starts needs a linked level too.
  data.Link();
  DressLevel(root, levelId);
  LevelLoadMgr::Instance().sleep().Add(levelId, LevelPiece::kRoot, root, std::move(asset));
  if (auto* start = root.FindChild("Dummy Start")) start->SetActive(false);
  if (auto* finish = root.FindChild("Dummy Finish")) finish->SetActive(false);
  // Undoes the 6-unit step that placed the root, so the ball is born on the piece before: a
  // platform at P puts the root at P - 6 * kForward and the born point back at P.
  data.bornPosition = root.transform().position() + 6.0f * kForward;
  return data;
}

engine::GameObject& LevelCreator::PlacePiece(LevelPiece kind, PrefabRef asset, glm::vec3 position,
                                             int levelId) {
  engine::GameObject& piece = engine::Instantiate(*engine::Scene::Active(), *asset, nullptr, position);
  if (kind == LevelPiece::kFinishGate) WrapFinishNode(piece, levelId);
  DressLevel(piece, levelId);
  LevelLoadMgr::Instance().sleep().Add(levelId, kind, piece, std::move(asset));
  return piece;
}

LevelData* LevelCreator::Rebuild(int levelId, const SleepingLevel& record) {
  LevelData* level = nullptr;
  for (const PlacedPiece& piece : record.pieces) {
    if (piece.kind == LevelPiece::kRoot)
      level = &PlaceLevel(piece.asset, piece.position, levelId);
    else
      PlacePiece(piece.kind, piece.asset, piece.position, levelId);
  }
  // Comes after the loop because Restore works through the watch that placing the root has
  // started.
  if (level) LevelLoadMgr::Instance().sleep().Restore(levelId, *level, record.progress);
  return level;
}

engine::Task<std::pair<engine::GameObject*, PrefabRef>> LevelCreator::InstantiateLevel(int levelId) {
  constexpr int kAssetsToTry = GameLoader::kLevelCycle;  // every level asset once
  engine::Scene& scene = *engine::Scene::Active();
  std::set<std::string> tried;
  for (int source = levelId; source < levelId + kAssetsToTry; ++source) {
    const std::string key = GameLoader::LevelKey(source);
    // A key is marked before its load, so sources that share one asset cost a single attempt,
    // failed or not.
    if (!tried.insert(key).second) continue;
    try {
      PrefabRef asset = co_await GameLoader::Instance().LoadLevel(source);
      engine::GameObject& root = engine::Instantiate(scene, *asset, nullptr, _lastRootPosition);
      if (!root.FindChild("Dummy Start") || !root.FindChild("Dummy Finish")) {
        // Removed before the throw: the catch below goes on to the next asset, and this instance
        // would stay in the scene.
        scene.Destroy(root);
        throw std::runtime_error(key + " has no \"Dummy Start\" and \"Dummy Finish\"");
      }
      if (source != levelId) {
        engine::Logf("level {} is built from {} instead", levelId, key);
        ScrollText::ShowMessage(kLevelReplacedMessage);
      }
      co_return std::pair{&root, std::move(asset)};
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
