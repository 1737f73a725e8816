#include "game/flow/level_load_mgr.h"

#include "engine/scene/scene.h"
#include "flow_world.h"

namespace flow_test {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};

using LevelLoadMgrTest = FlowTest;

TEST_F(LevelLoadMgrTest, BootAtLevelOneLaysTheFirstThreeLevelsEndToEnd) {
  ASSERT_EQ(Record().curLevel, 1);
  ASSERT_TRUE(ChainSettles());
  world->StepFrames(30);  // nothing further streams in
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Mgr().loadedLevelId, 4);
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 3u);

  engine::GameObject* platform = world->scene().Find("LevelStartPlatform(Clone)");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->parent(), nullptr);
  ExpectNear(platform->transform().position(), {0, 0, 0});
  ExpectNear(Level(1).transform().position(), {0, 0, -6});
  ExpectNear(Level(1).bornPosition, {0, 0, 0});

  for (int id : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(id));
    LevelData& level = Level(id);
    EXPECT_EQ(level.levelId, id);
    EXPECT_EQ(level.gameObject().parent(), nullptr);
    ExpectNear(level.bornPosition, level.transform().position() + 6.0f * kForward);
    auto gates = Gates(id);
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0]->gameObject().parent(), nullptr);
    engine::GameObject* finish = level.gameObject().FindChild("Dummy Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_FALSE(level.gameObject().FindChild("Dummy Start")->activeSelf());
    ExpectNear(gates[0]->transform().position(), finish->transform().position() - 2.5f * kForward);
    if (id > 1) {
      engine::GameObject* terrain = Gates(id - 1)[0]->gameObject().FindChild("Terrain Normal");
      ASSERT_NE(terrain, nullptr);
      ExpectNear(level.transform().position(), terrain->transform().position() - 6.0f * kForward);
    }
  }
  // Only the first level of a boot gets a start platform.
  int platforms = 0;
  for (auto& root : world->scene().roots()) platforms += root->name() == "LevelStartPlatform(Clone)";
  EXPECT_EQ(platforms, 1);
}

TEST_F(LevelLoadMgrTest, LoadLevelWhileACreationIsInFlightReturnsAtOnce) {
  // The boot has waited for level 1 only; level 2 is being created now.
  ASSERT_EQ(CreatedIds(), (std::vector<int>{1}));
  ASSERT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2}));
  engine::Task<void> second = Mgr().LoadLevel();
  EXPECT_TRUE(second.done());
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2}));
  ASSERT_TRUE(ChainSettles());
  world->StepFrames(30);
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 3u);
  for (int id : {1, 2, 3}) EXPECT_EQ(Gates(id).size(), 1u) << id;
}

TEST_F(LevelLoadMgrTest, StartingTheNextLevelCreatesOneMoreAndARestartNone) {
  ASSERT_TRUE(ChainSettles());
  Record().curLevel = 2;  // level 1 passed
  Flow().BeginGame(false);
  ASSERT_TRUE(ChainSettles());
  world->StepFrames(30);
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Gates(4).size(), 1u);
  engine::GameObject* terrain = Gates(3)[0]->gameObject().FindChild("Terrain Normal");
  ExpectNear(Level(4).transform().position(), terrain->transform().position() - 6.0f * kForward);

  Flow().BeginGame(false);  // the run starts again after a fall
  world->StepFrames(60);
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 4u);
}

TEST_F(LevelLoadMgrTest, TheCurrentLevelPastTheChainIsAnError) {
  ASSERT_TRUE(ChainSettles());
  Record().curLevel = 9;
  EXPECT_THROW(Mgr().GetCurrentLevel(), std::out_of_range);
}

}  // namespace
}  // namespace flow_test
