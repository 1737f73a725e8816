#include "game/flow/game_flow_mgr.h"

#include "engine/scene/scene.h"
#include "flow_world.h"
#include "game/ui/ui_manager.h"

namespace flow_test {
namespace {

using GameFlowMgrTest = FlowTest;

TEST_F(GameFlowMgrTest, BootEndsReadyWithTheBallOnTheStartPlatform) {
  world->StepFrames(30);
  ExpectNear(BallPosition(), {0, 0.5f, 0}, 0.05f);
  EXPECT_FLOAT_EQ(Flow().deadPoint.y, -60.0f);
  EXPECT_FALSE(world->log().Contains("Ready: level 1 has not been created"));
}

TEST_F(GameFlowMgrTest, TheFallLineSitsFartherDownOnTheLevelsThatNeedIt) {
  struct Case {
    int id;
    float below;
  } cases[] = {{84, 105}, {149, 105}, {157, 105}, {65, 105}, {73, 105}, {85, 60}, {1, 60}, {130, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.id));
    engine::GameObject& root = world->scene().CreateObject("Level");
    root.transform().SetPosition({3, 10, 200});
    LevelData& level = root.AddComponent<LevelData>();
    level.levelId = c.id;
    level.bornPosition = {3, 10, 206};
    Mgr().levels[c.id] = engine::Ref<LevelData>(level);
    Record().curLevel = c.id;
    Flow().Ready();
    EXPECT_FLOAT_EQ(Flow().deadPoint.y, 10 - c.below);
    ExpectNear(BallPosition(), {3, 10.5f, 206});
  }
}

TEST_F(GameFlowMgrTest, AFallWithLivesLeftIsPlayingThenReadyWithinTheFrame) {
  Record().hpSphere = 2;
  world->Frame();  // the ball made in the boot's last frame starts following the state
  Flow().BeginGame(false);
  world->StepFrames(2);
  UIManager::Instance().ClosePage(UIName::MainPanel);
  UIManager::Instance().OpenPage(UIName::GameRunningPanel);
  States().clear();
  // Off to the side: under the course the level's pillars would push it back up. A ball at rest
  // is not checked, so it is already falling.
  PlaceBall({300, Flow().deadPoint.y - 1, 0}, {0, -5, 0});
  world->Frame();
  EXPECT_EQ(States(), (std::vector<GamePlayState>{GamePlayState::Playing, GamePlayState::Ready}));
  EXPECT_EQ(Record().hpSphere, 1);
  EXPECT_TRUE(UIManager::Instance().isOpen(UIName::MainPanel));
  EXPECT_FALSE(UIManager::Instance().isOpen(UIName::GameRunningPanel));
  ExpectNear(BallPosition(), Level(1).bornPosition + glm::vec3(0, 0.5f, 0), 0.1f);
  world->StepFrames(60);  // back at the start, the ball stays put
  EXPECT_EQ(Record().hpSphere, 1);
  EXPECT_GT(BallPosition().y, 0.0f);
}

TEST_F(GameFlowMgrTest, TheLastLifeLostLeavesTheRunPlayingAndIsChargedOnce) {
  Record().hpSphere = 1;
  world->Frame();  // the ball made in the boot's last frame starts following the state
  Flow().BeginGame(false);
  world->StepFrames(2);
  States().clear();
  // Off to the side: under the course the level's pillars would push it back up. A ball at rest
  // is not checked, so it is already falling.
  PlaceBall({300, Flow().deadPoint.y - 1, 0}, {0, -5, 0});
  world->Frame();
  EXPECT_EQ(States(), (std::vector<GamePlayState>{GamePlayState::Playing}));
  EXPECT_EQ(Record().hpSphere, 0);
  world->StepFrames(60);  // still below the line, still falling
  EXPECT_LT(BallPosition().y, Flow().deadPoint.y);
  EXPECT_EQ(Record().hpSphere, 0);
  EXPECT_EQ(States().size(), 1u);
}

TEST_F(GameFlowMgrTest, WinLogsTheLevelAndAnnouncesTheState) {
  Record().curLevel = 1;
  Flow().Win();
  EXPECT_TRUE(world->log().Contains("level:1"));
  EXPECT_EQ(States(), (std::vector<GamePlayState>{GamePlayState::Win}));
}

TEST_F(GameFlowMgrTest, ANormalReviveRebuildsTheLevelWithItsStartAsTheBornPoint) {
  ASSERT_TRUE(ChainSettles());
  LevelData* old = &Level(1);
  engine::GameObject* save = old->gameObject().FindChild("Spawnpoint");
  ASSERT_NE(save, nullptr);
  save->SendMessageUpwards("OnSavePoint", {save->transform().position(), save->transform().up()});
  ASSERT_GT(glm::length(old->bornPosition), 1.0f);
  engine::Ref<engine::GameObject> oldRoot(old->gameObject());

  // The defeat screen's normal revive.
  Record().hpSphere = 1;
  States().clear();
  Flow().RestartLevel();
  Flow().Ready();
  Flow().BeginGame(false);
  EXPECT_EQ(States(), (std::vector<GamePlayState>{GamePlayState::Playing, GamePlayState::Ready,
                                                  GamePlayState::Playing}));
  LevelData& rebuilt = Level(1);
  EXPECT_NE(&rebuilt, old);
  EXPECT_EQ(rebuilt.levelId, 1);
  ExpectNear(rebuilt.transform().position(), {0, 0, -6});
  ExpectNear(rebuilt.bornPosition, {0, 0, 0});
  ExpectNear(BallPosition(), {0, 0.5f, 0});
  EXPECT_FLOAT_EQ(Flow().deadPoint.y, -60.0f);

  world->StepFrames(60);
  EXPECT_FALSE(oldRoot);
  int ones = 0;
  for (auto* level : world->scene().FindObjectsOfType<LevelData>(true)) ones += level->levelId == 1;
  EXPECT_EQ(ones, 1);
  EXPECT_NEAR(BallPosition().y, 0.5f, 0.1f);
  EXPECT_EQ(Record().hpSphere, 1);
  EXPECT_EQ(Gates(1).size(), 1u);  // the gate is kept
}

}  // namespace
}  // namespace flow_test
