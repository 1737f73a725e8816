/*
 * Checks how the level manager lays levels end to end, streams new ones in ahead of the current
 * level, and puts those far behind to sleep until they are needed again. Creation is a task spread
 * over frames, so most checks wait for the chain to settle before they count anything. An id
 * enters loadedLevels when its creation begins and CreatedIds when it is finished, while the
 * levels map leads to the live object. The tests set the current level in the record; Ready then
 * puts the ball on it and BeginGame makes the chain go on.
 */
#include "game/flow/level_load_mgr.h"

#include "engine/assets/prefab.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "flow_world.h"
#include "game/actors/hammer.h"
#include "game/actors/save_point.h"
#include "game/core/game_loader.h"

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
  // This is the id to create next, one past the newest level, not the last one loaded.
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
    // The born point is six units ahead of the root, which is why level 1 has its root at z -6.
    ExpectNear(level.bornPosition, level.transform().position() + 6.0f * kForward);
    auto gates = Gates(id);
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0]->gameObject().parent(), nullptr);
    engine::GameObject* finish = level.gameObject().FindChild("Dummy Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_FALSE(level.gameObject().FindChild("Dummy Start")->activeSelf());
    // The gate stands 2.5 units before the hidden finish marker, so the marker must stay in the
    // level even though it is inactive.
    ExpectNear(gates[0]->transform().position(), finish->transform().position() - 2.5f * kForward);
    if (id > 1) {
      engine::GameObject* terrain = Gates(id - 1)[0]->gameObject().FindChild("Terrain Normal");
      ASSERT_NE(terrain, nullptr);
      // Setting the root six units back cancels the six units to the born point, so a level starts
      // right on the terrain of the gate before it. With that terrain at z 100 the root is at 94
      // and the born point at 100 again.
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
  // Level 2 is listed already though it is not finished, which keeps it from being created twice.
  ASSERT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2}));
  engine::Task<void> second = Mgr().LoadLevel();
  // The task is done without a single frame having run, so the call gave up at once instead of
  // queueing behind the creation in flight.
  EXPECT_TRUE(second.done());
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2}));
  ASSERT_TRUE(ChainSettles());
  world->StepFrames(30);
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 3u);
  // A second creation running beside the first would show here as a second gate.
  for (int id : {1, 2, 3}) EXPECT_EQ(Gates(id).size(), 1u) << id;
}

TEST_F(LevelLoadMgrTest, StartingTheNextLevelCreatesOneMoreAndARestartNone) {
  ASSERT_TRUE(ChainSettles());
  Record().curLevel = 2;  // level 1 passed
  Flow().BeginGame(false);
  ASSERT_TRUE(ChainSettles());
  world->StepFrames(30);
  // The chain reaches two levels past the current one: 1 + 2 = 3 at boot, and 2 + 2 = 4 now.
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Gates(4).size(), 1u);
  engine::GameObject* terrain = Gates(3)[0]->gameObject().FindChild("Terrain Normal");
  ExpectNear(Level(4).transform().position(), terrain->transform().position() - 6.0f * kForward);

  Flow().BeginGame(false);  // the run starts again after a fall
  // The chain is already long enough for level 2, and the frames give an unwanted creation time to
  // show up.
  world->StepFrames(60);
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 4u);
}

TEST_F(LevelLoadMgrTest, TheCurrentLevelPastTheChainIsAnError) {
  ASSERT_TRUE(ChainSettles());
  Record().curLevel = 9;
  EXPECT_THROW(Mgr().GetCurrentLevel(), std::out_of_range);
  EXPECT_EQ(Mgr().FindCurrentLevel(), nullptr);  // the per-frame question: no exception
  Flow().Ready();
  EXPECT_TRUE(world->log().Contains("Ready: level 9 has not been created"));
}

TEST_F(LevelLoadMgrTest, AReloadWaitsForALevelAssetNotYetInMemory) {
  ASSERT_TRUE(ChainSettles());
  // The current level stands in for one whose asset has not been loaded in this process.
  constexpr int kId = 40;
  const std::string key = GameLoader::LevelKey(kId);
  // With the asset in memory the reload would have nothing to wait for, and the checks below would
  // prove nothing.
  ASSERT_FALSE(world->assets().Cached<engine::Prefab>(key));
  engine::GameObject& standIn = world->scene().CreateObject("Level_040");
  standIn.transform().SetPosition({0, 5, 300});
  LevelData& old = standIn.AddComponent<LevelData>();
  old.levelId = kId;
  old.bornPosition = {0, 5, 330};  // a save point touched
  Mgr().levels[kId] = engine::Ref<LevelData>(old);
  Record().curLevel = kId;
  // The reference turns empty when the object is destroyed, which shows that the old root is
  // really gone.
  engine::Ref<engine::GameObject> oldRoot(standIn);

  Mgr().ReLoadLevel();
  EXPECT_THROW(Mgr().GetCurrentLevel(), std::out_of_range);  // gone until the asset is there
  world->Frame();
  EXPECT_FALSE(oldRoot);
  ASSERT_TRUE(world->StepUntil([&] { return Mgr().levels.count(kId) && Mgr().levels[kId]; }, 120));

  LevelData& rebuilt = Mgr().GetCurrentLevel();
  EXPECT_EQ(rebuilt.levelId, kId);
  EXPECT_EQ(rebuilt.gameObject().parent(), nullptr);
  ExpectNear(rebuilt.transform().position(), {0, 5, 300});
  // The rebuilt level keeps its root at z 300 but forgets the touched save point: the born point
  // goes from 330 back to 300 + 6 = 306.
  ExpectNear(rebuilt.bornPosition, {0, 5, 306});
  EXPECT_FALSE(rebuilt.gameObject().FindChild("Dummy Start")->activeSelf());
  EXPECT_FALSE(rebuilt.gameObject().FindChild("Dummy Finish")->activeSelf());
  EXPECT_NE(rebuilt.gameObject().FindChild("Hammer2L")->GetComponent<Hammer>(), nullptr);
  EXPECT_NE(rebuilt.gameObject().FindChild("Spawnpoint")->GetComponent<SavePoint>(), nullptr);
  int copies = 0;
  for (auto* level : world->scene().FindObjectsOfType<LevelData>(true)) copies += level->levelId == kId;
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(world->assets().Cached<engine::Prefab>(key));
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2, 3}));  // a rebuild is no creation

  Flow().Ready();
  ExpectNear(BallPosition(), {0, 5.5f, 306});
}

TEST_F(LevelLoadMgrTest, LevelsLeftBehindLeaveTheSceneAndAreBuiltAgainWhenNeeded) {
  ASSERT_TRUE(ChainSettles());
  auto groundBelow = [&](glm::vec3 point) {
    // The ray starts three units above the point, so it does not begin inside the ground the point
    // lies on.
    return world->physics().Raycast(point + glm::vec3(0, 3, 0), {0, -1, 0}, nullptr, 10);
  };
  auto platforms = [&] {
    int n = 0;
    for (auto& root : world->scene().roots()) n += root->name() == "LevelStartPlatform(Clone)";
    return n;
  };
  // These places are noted while level 1 is awake, since there is no object to read them from once
  // it sleeps.
  const glm::vec3 levelOneRoot = Level(1).transform().position();
  const glm::vec3 levelOneStart = Level(1).bornPosition + glm::vec3(0, 0, 3);
  const glm::vec3 levelOneGate = Gates(1)[0]->transform().position();
  ASSERT_TRUE(groundBelow(levelOneStart));

  for (int current : {2, 3}) {  // levels 1 and 2 passed
    Record().curLevel = current;
    Flow().Ready();
    Flow().BeginGame(false);
    ASSERT_TRUE(ChainSettles());
  }
  // Starting level 2 added level 4, and starting level 3 added level 5.
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Level 1 is two behind: asleep, and neither it nor its platform and gate are in the scene.
  EXPECT_TRUE(Mgr().sleep().IsAsleep(1));
  // The entry stays in the map with an empty reference. Were it erased, at() would throw here.
  EXPECT_FALSE(Mgr().levels.at(1));
  EXPECT_EQ(platforms(), 0);
  EXPECT_TRUE(Gates(1).empty());
  // Levels 2 to 5 remain: one behind the current level, the level itself and two ahead.
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 4u);
  EXPECT_FALSE(groundBelow(levelOneStart));
  // The level just passed stays awake: the ball starts on its gate.
  EXPECT_FALSE(Mgr().sleep().IsAsleep(2));
  EXPECT_TRUE(Level(2).gameObject().activeSelf());
  EXPECT_TRUE(Gates(2)[0]->gameObject().activeSelf());
  EXPECT_TRUE(groundBelow(Level(3).bornPosition));

  // Back to level 1: asking for it wakes nothing; it is built again before the ball is put on it.
  Record().curLevel = 1;
  EXPECT_EQ(Mgr().FindCurrentLevel(), nullptr);
  Flow().Ready();
  // No frame has run since Ready, so the level is rebuilt within that call.
  ASSERT_NE(Mgr().FindCurrentLevel(), nullptr);
  EXPECT_FALSE(Mgr().sleep().IsAsleep(1));
  EXPECT_EQ(&Mgr().GetCurrentLevel(), &Level(1));
  EXPECT_EQ(Level(1).levelId, 1);
  ExpectNear(Level(1).transform().position(), levelOneRoot);
  EXPECT_EQ(platforms(), 1);
  ExpectNear(world->scene().Find("LevelStartPlatform(Clone)")->transform().position(), {0, 0, 0});
  ASSERT_EQ(Gates(1).size(), 1u);
  ExpectNear(Gates(1)[0]->transform().position(), levelOneGate);
  EXPECT_TRUE(Gates(1)[0]->isCurrentLevel);
  world->StepFrames(60);
  EXPECT_TRUE(groundBelow(levelOneStart));
  // The ball has been falling and settling for 60 frames, hence the wider tolerance.
  ExpectNear(BallPosition(), Level(1).bornPosition + glm::vec3(0, 0.5f, 0), 0.1f);
  // Level 1 joins levels 2 to 5, as going back does not remove the levels ahead.
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 5u);
  EXPECT_EQ(Mgr().loadedLevels, (std::vector<int>{1, 2, 3, 4, 5}));  // a wake is no creation
}

TEST_F(LevelLoadMgrTest, ALevelLeftBehindWhileItIsCreatedSleepsWithAllItsPieces) {
  // Searches the scene itself and not the manager's map, to catch the moment when the root exists
  // but its creation is still under way.
  auto rootOfTwo = [&] {
    for (auto* level : world->scene().FindObjectsOfType<LevelData>(true))
      if (level->levelId == 2) return true;
    return false;
  };
  // Level 2 has its root and waits for its gate.
  ASSERT_TRUE(world->StepUntil(rootOfTwo, 120));
  // The test needs exactly this gap. With the gate already there, nothing of level 2 would arrive
  // after it was put to sleep.
  ASSERT_TRUE(Gates(2).empty());
  // Level 2 is now far behind while its creation still waits, so whatever that creation adds later
  // has to leave the scene as well.
  Record().curLevel = 9;
  Flow().Ready();
  world->scene().FlushDestroyed();  // as at the end of a frame whose update made the ball ready
  ASSERT_TRUE(ChainSettles());
  world->Frame();
  EXPECT_TRUE(Mgr().sleep().IsAsleep(2));
  EXPECT_TRUE(Gates(2).empty());
  // With level 9 current, one level behind and two ahead stay: 9 - 1 = 8 up to 9 + 2 = 11.
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 4u);  // 8 to 11

  Record().curLevel = 2;
  Flow().Ready();
  LevelData& level = Mgr().GetCurrentLevel();
  EXPECT_EQ(level.levelId, 2);
  // The gate that came too late the first time is part of the rebuilt level, at its usual place
  // before the finish marker.
  ASSERT_EQ(Gates(2).size(), 1u);
  ExpectNear(Gates(2)[0]->transform().position(),
             level.gameObject().FindChild("Dummy Finish")->transform().position() - 2.5f * kForward);
}

}  // namespace
}  // namespace flow_test
