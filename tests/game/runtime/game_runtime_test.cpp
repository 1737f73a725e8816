// Runtimes one after the other in one process: each boots on managers and a bus of its own, and
// what the first one left behind is gone before the second starts.
#include "game/runtime/game_runtime.h"

#include <gtest/gtest.h>

#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

TEST(GameRuntimeTest, WorldsOneAfterTheOtherEachBootOnManagersOfTheirOwn) {
  int heardByTheFirst = 0;
  Subscription heard;
  {
    GameWorld first;
    GameData::Instance().data.coin = 777;  // not saved: must not reach the second world
    // Kept past its world: the first bus is gone by then, so the removal finds nothing to do.
    heard = EventCenter::AddListener(GameEvents::BeginGame, CallBack<>([&] { ++heardByTheFirst; }));
    ASSERT_NE(GameFlowMgr::Instance()._cameraCtrl, nullptr);
  }
  GameWorld second;  // boots only if the ad module of the first is gone
  EXPECT_NE(GameData::Instance().data.coin, 777);
  EXPECT_EQ(UIManager::Instance().pages.size(), 14u);
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(&camera->scene(), &second.scene());
  GameFlowMgr::Instance().BeginGame(false);
  second.StepFrames(5);
  EXPECT_EQ(heardByTheFirst, 0);
}

TEST(GameRuntimeTest, TheManagersOfARuntimeDieWithIt) {
  GameData* outside = &GameData::Instance();
  {
    GameRuntimeConfig config;
    config.assetsRoot = std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets";
    GameRuntime runtime(config);
    EXPECT_NE(&GameData::Instance(), outside);
  }
  EXPECT_EQ(&GameData::Instance(), outside);
}

}  // namespace
