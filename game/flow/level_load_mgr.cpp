/*
 * Keeps levels created ahead of the player and drops those left behind. LoadLevel creates one
 * level, records it and calls itself again until enough lie ahead; the begin-game event starts
 * that run, so Init has to set the first id before it. RefreshSleep empties the entries of levels
 * gone to sleep and has LevelCreator rebuild the waking ones. An entry of `levels` can therefore
 * be null.
 */
#include "game/flow/level_load_mgr.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_loader.h"
#include "game/core/res_manager.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_creator.h"

void LevelLoadMgr::Init(int launchLevelId) {
  loadedLevelId = launchLevelId;
  listeners_ += EventCenter::AddListener(GameEvents::BeginGame, CallBack<>(this, &LevelLoadMgr::OnBeginGame));
}

void LevelLoadMgr::RefreshSleep() {
  LevelSleep::Changes changes = sleep_.Refresh(GameFlowMgr::Instance()._currentLevel());
  // Destroyed objects stay reachable until the end of the frame, so the entry is emptied by hand.
  // The isDestroying test spares a newer level stored under the same id.
  for (int id : changes.fellAsleep)
    if (auto it = levels.find(id);
        it != levels.end() && it->second && it->second->gameObject().isDestroying())
      it->second = nullptr;
  // A level someone has put in a sleeping level's place meanwhile stays the level of that id.
  for (const LevelSleep::Waking& waking : changes.waking) {
    LevelData* rebuilt = LevelCreator::Instance().Rebuild(waking.levelId, waking.record);
    // Rebuild gives null for a record without a root, and the entry then stays null.
    if (engine::Ref<LevelData>& entry = levels[waking.levelId]; !entry)
      entry = engine::Ref<LevelData>(rebuilt);
  }
}

engine::Task<void> LevelLoadMgr::LoadLevel() {
  RefreshSleep();
  int current = GameFlowMgr::Instance()._currentLevel();
  // loadedLevelId is the next id to create. With current level 5, ids 5, 6 and 7 are created; at 8
  // the difference is 3 and the run ends. The 64-bit subtraction cannot overflow.
  if (std::int64_t{loadedLevelId} - current >= 3) co_return;
  // The id is listed before the await below, so a second call made while that creation is pending
  // stops here.
  if (std::find(loadedLevels.begin(), loadedLevels.end(), loadedLevelId) != loadedLevels.end()) co_return;
  int id = loadedLevelId;
  loadedLevels.push_back(id);
  LevelData* level = co_await LevelCreator::Instance().CreateLevel(id, id == current);
  levels[id] = engine::Ref<LevelData>(level);
  // Has to advance before LoadLevel is called again, or that call would find its id already listed
  // and return.
  loadedLevelId = id + 1;
  RefreshSleep();
  LoadLevel();  // the next one streams in behind, one creation at a time
}

void LevelLoadMgr::OnBeginGame() { LoadLevel(); }

LevelData* LevelLoadMgr::FindCurrentLevel() const {
  // find, not operator[], so that asking adds no empty entry.
  auto it = levels.find(GameFlowMgr::Instance()._currentLevel());
  return it == levels.end() ? nullptr : it->second.get();
}

LevelData& LevelLoadMgr::GetCurrentLevel() {
  if (LevelData* level = FindCurrentLevel()) return *level;
  throw std::out_of_range("level " + std::to_string(GameFlowMgr::Instance()._currentLevel()) +
                          " has not been created");
}

namespace {

void BuildRebuilt(int id, glm::vec3 position, PrefabRef asset) {
  LevelData& level = LevelCreator::Instance().PlaceLevel(std::move(asset), position, id);
  LevelLoadMgr::Instance().levels[id] = engine::Ref<LevelData>(level);
}

// The arguments are taken by value because the coroutine may outlive the call that started it.
engine::Task<void> RebuildLater(int id, glm::vec3 position) {
  PrefabRef asset = co_await GameLoader::Instance().LoadLevel(id);
  BuildRebuilt(id, position, std::move(asset));
}

}  // namespace

void LevelLoadMgr::ReLoadLevel() {
  try {
    LevelData& current = GetCurrentLevel();
    int id = GameFlowMgr::Instance()._currentLevel();
    // Read before the destroy, since the new instance has to stand where the old one stood.
    glm::vec3 position = current.transform().position();
    engine::Scene::Active()->Destroy(current.gameObject());
    // Without this, lookups would still find the old level until the end of the frame.
    levels.erase(id);
    // The level was built before, so its asset is normally in memory: rebuilding at once lets
    // the revive's Ready place the ball on the fresh level within the same call.
    if (PrefabRef cached = ResManager::Instance().store().Cached<engine::Prefab>(GameLoader::LevelKey(id)))
      BuildRebuilt(id, position, std::move(cached));
    else
      RebuildLater(id, position);
  } catch (const std::exception& e) {
    engine::Log(e.what());
  }
}
