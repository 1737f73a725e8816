/*
 * Takes a heart pickup through its whole life: it turns in place, the ball touches it, the life
 * notice goes out, and it rises and is destroyed.
 */
#include "game/actors/heart.h"

#include "actor_scene.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"

namespace actors_test {
namespace {

TEST_F(ActorScene, HeartGivesALifeUpToFiveAndRisesAway) {
  int notices = 0;
  int livesHeard = 0;
  Subscription told = EventCenter::AddListener(UIEvent::UpdateHpSphere, CallBack<>([&] {
                                                 ++notices;
                                                 livesHeard = GameData::Instance().data.hpSphere;
                                               }));
  // Starting at the cap of five, one more life would show as 6 if it were not held.
  GameData::Instance().data.hpSphere = 5;
  engine::GameObject& heart = Box("heart(Clone)", nullptr);
  heart.transform().SetPosition({0, 1, 0});
  heart.AddComponent<Heart>();
  PlayUntil(0.25);
  EXPECT_NEAR(Yaw(heart.transform()), 90, 8);  // the body lags a step

  Ball({0, 1, 0});
  // A Ref tests false once its object is destroyed, so the end can be checked without touching
  // heart again.
  engine::Ref<engine::GameObject> alive(heart);
  PlayUntil(0.4);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(livesHeard, 5);  // capped where the record changes, whether or not the HUD is there
  ASSERT_TRUE(alive);
  EXPECT_GT(heart.transform().position().y, 1.2f);
  PlayUntil(1.0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(GameData::Instance().data.hpSphere, 5);
}

}  // namespace
}  // namespace actors_test
