/*
 * Runs a key pickup from its idle turn through the ball's touch and the rise to its destruction,
 * and checks that the key is counted only at the end.
 */
#include "game/actors/key.h"

#include "actor_scene.h"
#include "game/data/game_data.h"

namespace actors_test {
namespace {

class KeyTest : public ActorScene, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(KeyTest, TheBallTakesItItFloatsUpAndTheKeysRiseToAtMostThree) {
  auto [before, after] = GetParam();
  GameData::Instance().data.key = before;
  engine::GameObject& collectable = scene.CreateObject("CollectableKey");
  engine::GameObject& container = Box("KeyContainer", &collectable);
  container.transform().SetPosition({0, 1, 0});
  container.AddComponent<Key>();
  ASSERT_TRUE(container.GetComponent<engine::Rigidbody>()->isKinematic());
  PlayUntil(0.25);
  EXPECT_NEAR(Yaw(container.transform()), 90, 8);  // a turn a second about world up; the body lags a step

  int plays = Plays();
  Ball({0, 1, 0});
  // Outlives the object: it tests false after the rise, when container no longer refers to a live
  // object.
  engine::Ref<engine::GameObject> alive(container);
  PlayUntil(0.5);
  EXPECT_EQ(Plays(), plays + 1);
  ASSERT_TRUE(alive);
  EXPECT_GT(container.transform().position().y, 1.5f);
  EXPECT_EQ(GameData::Instance().data.key, before);  // paid when the rise ends
  PlayUntil(1.0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(GameData::Instance().data.key, after);
}

// Key counts before and after: 2 still rises to 3, while 3 stays at 3.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::Values(std::pair{0, 1}, std::pair{2, 3}, std::pair{3, 3}));

}  // namespace
}  // namespace actors_test
