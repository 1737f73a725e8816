#include "game/flow/level_sleep.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "flow_world.h"
#include "game/actors/coin.h"
#include "game/actors/hammer.h"
#include "game/actors/heart.h"
#include "game/actors/save_point.h"

namespace flow_test {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};

class LevelSleepTest : public FlowTest {
 protected:
  LevelSleepTest() { EXPECT_TRUE(ChainSettles()); }

  /// The ball made ready on `level`, which is started; the chain streams in behind.
  void StartLevel(int level) {
    Record().curLevel = level;
    Flow().Ready();
    Flow().BeginGame(false);
    ASSERT_TRUE(ChainSettles());
  }
  /// The coins still in a level, by their container's place among the root's children.
  std::vector<int> CoinsLeft(int id) {
    std::vector<int> out;
    auto& children = Level(id).gameObject().children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i)
      if (children[i]->GetComponentInChildren<Coin>(true)) out.push_back(i);
    return out;
  }
  engine::GameObject& SavePointOf(int id) { return *Level(id).gameObject().FindChild("Spawnpoint"); }
  /// The ball dropped onto `where`; frames until `done`.
  bool Touch(glm::vec3 where, const std::function<bool()>& done) {
    PlaceBall(where);
    return world->StepUntil(done, 120);
  }
  int ObjectsOfLevel(int id) {
    int n = 0;
    world->scene().ForEachObject([&](engine::GameObject& o) {
      if (auto* level = o.GetComponentInParent<LevelData>(); level && level->levelId == id) ++n;
    });
    return n;
  }
};

TEST_F(LevelSleepTest, AWokenLevelIsBuiltWhereItStoodWithWhatPlayTookFromIt) {
  const std::vector<int> allCoins = CoinsLeft(1);
  ASSERT_GE(allCoins.size(), 3u);
  // The ball takes the second coin, then touches the save point and takes its heart.
  engine::GameObject& taken = *Level(1).gameObject().child(allCoins[1]);
  engine::Ref<Coin> coin(taken.GetComponentInChildren<Coin>());
  ASSERT_TRUE(Touch(coin->transform().position(), [&] { return !coin; }));
  engine::Ref<Heart> heart(SavePointOf(1).GetComponentInChildren<Heart>());
  ASSERT_TRUE(heart);
  const glm::vec3 savePoint = SavePointOf(1).transform().position();
  ASSERT_TRUE(Touch(heart->transform().position(), [&] { return !heart; }));
  ASSERT_TRUE(SavePointOf(1).GetComponent<SavePoint>()->_rayOn->activeSelf());
  ExpectNear(Level(1).bornPosition, savePoint);
  const std::vector<int> coinsLeft = CoinsLeft(1);  // the ball may have taken more on its way
  ASSERT_LT(coinsLeft.size(), allCoins.size());
  ASSERT_EQ(std::count(coinsLeft.begin(), coinsLeft.end(), allCoins[1]), 0);
  const int playedObjects = ObjectsOfLevel(1);
  const glm::vec3 root = Level(1).transform().position();
  const glm::vec3 gate = Gates(1)[0]->transform().position();

  for (int round : {1, 2}) {  // a level woken once sleeps and wakes again the same way
    SCOPED_TRACE("round " + std::to_string(round));
    StartLevel(3);
    world->Frame();  // the pieces go at the end of the frame
    ASSERT_TRUE(Mgr().sleep().IsAsleep(1));
    EXPECT_EQ(ObjectsOfLevel(1), 0);

    Record().curLevel = 1;
    Flow().Ready();
    LevelData& level = Level(1);
    EXPECT_EQ(level.levelId, 1);
    ExpectNear(level.transform().position(), root);
    EXPECT_EQ(CoinsLeft(1), coinsLeft);
    EXPECT_EQ(SavePointOf(1).GetComponentInChildren<Heart>(true), nullptr);
    EXPECT_TRUE(SavePointOf(1).GetComponent<SavePoint>()->_rayOn->activeSelf());
    ExpectNear(level.bornPosition, savePoint);
    ExpectNear(BallPosition(), savePoint + glm::vec3(0, 0.5f, 0));
    // Linked as a created level: behaviour on its children, its markers hidden.
    EXPECT_FALSE(level.gameObject().FindChild("Dummy Start")->activeSelf());
    EXPECT_FALSE(level.gameObject().FindChild("Dummy Finish")->activeSelf());
    EXPECT_NE(SavePointOf(1).GetComponent<SavePoint>(), nullptr);
    EXPECT_EQ(ObjectsOfLevel(1), playedObjects);
    ASSERT_EQ(Gates(1).size(), 1u);
    ExpectNear(Gates(1)[0]->transform().position(), gate);
  }

  // Its gate is open and ends the level when the ball rolls through.
  FinishGateLogic& finish = *Gates(1)[0];
  EXPECT_TRUE(finish.isCurrentLevel);
  Flow().BeginGame(false);
  ASSERT_TRUE(Touch(finish._triggerLine->transform().position(),
                    [&] { return !States().empty() && States().back() == GamePlayState::Win; }));
  EXPECT_EQ(Flow()._finishNode.get(), &finish);
}

TEST_F(LevelSleepTest, TheChainGoesOnWithOnlyTheLevelsNearTheBallInTheScene) {
  constexpr int kLast = 30;
  for (int current = 2; current <= kLast; ++current) StartLevel(current);
  EXPECT_EQ(Mgr().loadedLevelId, kLast + 3);
  EXPECT_EQ(CreatedIds().size(), static_cast<size_t>(kLast + 2));
  for (int id = 1; id <= kLast + 2; ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    bool near = id >= kLast - LevelSleep::kAwakeBehind;
    EXPECT_EQ(Mgr().sleep().IsAsleep(id), !near);
    EXPECT_EQ(static_cast<bool>(Mgr().levels.at(id)), near);
    EXPECT_EQ(Gates(id).size(), near ? 1u : 0u);
  }
  EXPECT_EQ(world->scene().FindObjectsOfType<LevelData>(true).size(), 4u);
  // The newest level still follows the gate of the one before.
  engine::GameObject* terrain = Gates(kLast + 1)[0]->gameObject().FindChild("Terrain Normal");
  ExpectNear(Level(kLast + 2).transform().position(), terrain->transform().position() - 6.0f * kForward);
  EXPECT_NE(Level(kLast).gameObject().FindChild("Dummy Finish"), nullptr);
  ExpectNear(BallPosition(), Level(kLast).bornPosition + glm::vec3(0, 0.5f, 0), 0.1f);
}

}  // namespace
}  // namespace flow_test
