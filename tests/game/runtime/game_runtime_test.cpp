// Runtimes in one process, one after the other, nested and in turn: each boots on managers, a bus
// and a scene of its own, what one left behind is gone before the next starts, and making or
// destroying one gives back what was current before.
#include "game/runtime/game_runtime.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/scene/component_registry.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/screens/select_ball_panel.h"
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

TEST(GameRuntimeTest, ARuntimeMadeAndDestroyedBesideAnotherGivesBackTheFirst) {
  GameWorld first;
  GameData& firstData = GameData::Instance();
  {
    GameWorld second;
    EXPECT_EQ(engine::Scene::Active(), &second.scene());
    EXPECT_NE(&GameData::Instance(), &firstData);
    EXPECT_NE(&engine::ComponentRegistry::Global(), nullptr);
  }
  EXPECT_EQ(&GameData::Instance(), &firstData);
  EXPECT_EQ(engine::Scene::Active(), &first.scene());
  EXPECT_EQ(engine::Scheduler::Current(), &first.tasks());
  first.StepFrames(3);  // still runs on what it had
}

// Two records played frame by frame in turn: each frame sees only its own runtime's record, bus,
// scene, scheduler and generator.
TEST(GameRuntimeTest, TwoRuntimesPlayedInTurnEachSeeOnlyTheirOwn) {
  GameWorld a({.startLevel = 2});
  GameWorld b({.startLevel = 5});
  struct Seen {
    int progress = 0;
    int strangers = 0;  // deliveries made while another runtime's scene was active
    Subscription listener;
  };
  Seen seenA, seenB;
  for (auto [world, seen] : {std::pair{&a, &seenA}, std::pair{&b, &seenB}}) {
    engine::Context::Scope in(world->context());
    engine::Scene* own = &world->scene();
    Seen* mine = seen;
    seen->listener =
        EventCenter::AddListener(UIEvent::UpdateLevelSchedule, CallBack<float>([mine, own](float) {
                                   ++mine->progress;
                                   if (engine::Scene::Active() != own) ++mine->strangers;
                                 }));
    GameFlowMgr::Instance().BeginGame(false);
  }
  auto inside = [](GameWorld& world, auto&& check) {
    engine::Context::Scope in(world.context());
    check();
  };
  for (int frame = 0; frame < 60; ++frame) {
    int before = seenB.progress;
    a.Frame();
    EXPECT_EQ(seenB.progress, before) << "a frame of A reached B's bus";
    before = seenA.progress;
    b.Frame();
    EXPECT_EQ(seenA.progress, before) << "a frame of B reached A's bus";
  }
  EXPECT_GT(seenA.progress, 0);
  EXPECT_GT(seenB.progress, 0);
  EXPECT_EQ(seenA.strangers + seenB.strangers, 0);
  inside(a, [&] {
    EXPECT_EQ(GameData::Instance().data.curLevel, 2);
    EXPECT_EQ(engine::Scene::Active(), &a.scene());
    EXPECT_EQ(engine::Scheduler::Current(), &a.tasks());
    EXPECT_EQ(&GameFlowMgr::Instance()._playerBall->scene(), &a.scene());
    SelectBallPanel::isBuy = true;
  });
  inside(b, [&] {
    EXPECT_EQ(GameData::Instance().data.curLevel, 5);
    EXPECT_EQ(engine::Scene::Active(), &b.scene());
    EXPECT_EQ(&GameFlowMgr::Instance()._playerBall->scene(), &b.scene());
    EXPECT_FALSE(SelectBallPanel::isBuy) << "a flag of A";
  });
}

}  // namespace
