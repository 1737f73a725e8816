/*
 * Checks a collectable coin from spawning to vanishing: it spins, is taken once by an object
 * tagged as the player, rides along with that ball and then destroys itself. The fixture builds
 * the coin with a boxed container child and adds up the amounts broadcast for the level, so a
 * double collection would show in the sum.
 */
#include "game/actors/coin.h"

#include "actor_scene.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/flow/game_flow_mgr.h"

namespace actors_test {
namespace {

class CoinTest : public ActorScene {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  CoinTest() {
    listeners_ += EventCenter::AddListener(UIEvent::AddLevelCoin,
                                           CallBack<int>([this](int amount) { levelCoins += amount; }));
    engine::GameObject& root = scene.CreateObject("CollectableCoin(Clone)");
    root.transform().SetPosition({0, 0, 5});
    container = &Box("Container", &root);
    coin = &root.AddComponent<Coin>();
  }
  int levelCoins = 0;
  engine::GameObject* container = nullptr;
  Coin* coin = nullptr;
};

TEST_F(CoinTest, BindsItsContainerAndSpinsOnAKinematicBody) {
  EXPECT_EQ(coin->_container, container);
  ASSERT_NE(coin->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(coin->gameObject().GetComponent<engine::Rigidbody>()->isKinematic());
  PlayUntil(0.5);
  // Half a second at 100 degrees a second is 50. One frame more or less is about 1.7 degrees,
  // which the tolerance of 2 covers.
  EXPECT_NEAR(Yaw(coin->transform()), 50, 2);  // 100 degrees a second
}

TEST_F(CoinTest, TheBallCollectsItOnceRidesAlongAndItVanishes) {
  engine::GameObject& ball = Ball({0, 0, 5});
  // The flow manager must know the ball before the touch, because the coin then follows it.
  GameFlowMgr::Instance()._playerBall = engine::Ref<engine::GameObject>(ball);
  int plays = Plays();
  Frame();
  Frame();
  ASSERT_TRUE(coin->worked);
  EXPECT_EQ(levelCoins, 10);
  EXPECT_EQ(Plays(), plays + 1);
  EXPECT_FLOAT_EQ(coin->speed, 600);

  // A second touch while it works changes nothing.
  coin->OnTriggerEnter(*ball.GetComponent<engine::Collider>());
  EXPECT_EQ(levelCoins, 10);
  EXPECT_EQ(Plays(), plays + 1);

  // It follows the ball while its container rises above 2 units and drops back.
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({3, 0, 0});
  // This reference turns empty when the coin's object is destroyed. The loop tests it after each
  // frame, since the raw coin pointer would then dangle.
  engine::Ref<engine::GameObject> alive(coin->gameObject());
  float highest = 0;
  for (int i = 0; i < 60 && alive; ++i) {
    Frame();
    if (!alive) break;
    ExpectNear(alive->transform().position(), ball.transform().position(), 1e-4f);
    highest = std::max(highest, container->transform().localPosition().y);
  }
  EXPECT_FALSE(alive);
  EXPECT_GT(highest, 2.0f);
  EXPECT_LT(highest, 2.3f);
  // The rise and drop take 1/3 + 1/6 = 0.5 seconds, and the frames before the touch account for
  // the rest.
  EXPECT_NEAR(Now(), 0.55, 0.1);  // a third of a second up, a sixth down
  EXPECT_EQ(levelCoins, 10);
}

TEST_F(CoinTest, OnlyThePlayerCollects) {
  engine::GameObject& other = Ball({0, 0, 5});
  // The same ball in the same place, with only its tag changed, so the tag alone decides.
  other.SetTag("Untagged");
  PlayUntil(0.2);
  EXPECT_FALSE(coin->worked);
  EXPECT_EQ(levelCoins, 0);
}

}  // namespace
}  // namespace actors_test
