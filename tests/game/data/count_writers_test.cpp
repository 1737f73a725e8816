// Every writer of each count of the record, with the count at its maximum, through the game's
// own paths: none wraps, none leaves what the record holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/screens/game_running_panel.h"
#include "game/ui/screens/gift_award.h"
#include "game/ui/screens/shop_item.h"
#include "game/ui/screens/shop_world.h"
#include "game/ui/ui_state.h"

namespace {

constexpr std::int32_t kMax = INT32_MAX;

class CountWritersTest : public shop_test::ShopWorldTest {
 protected:
  bool Owns(int id) {
    const auto& owned = Record().hasSphereId;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
};

TEST_F(CountWritersTest, EveryWriterOfEachCountStaysInRangeAtItsMaximum) {
  GameDataStruct& d = Record();
  GameData& game = GameData::Instance();

  // JYB: the free-JYB video, the gift jar's award.
  d.JYB = kMax;
  UIState::IsJYB = true;
  Open(UIName::VideoCoin);
  ASSERT_TRUE(world->Tap(UIName::VideoCoin, "bg/Button"));
  world->StepSeconds(3.2f);
  EXPECT_FALSE(Ui().isOpen(UIName::VideoCoin));
  EXPECT_EQ(d.JYB, kMax) << "the free-JYB video";
  PayGiftAward({GiftAwardKind::JYB, 1}, d);
  EXPECT_EQ(d.JYB, kMax) << "the gift jar";

  // Coins: the top bar's count-up and the shop's.
  d.coin = kMax - 10;
  EventCenter::Broadcast(UIEvent::PlayerAddCoin, 1000, UIName::SetPanel);
  world->StepSeconds(2.0f);
  EXPECT_EQ(d.coin, kMax) << "the top bar";
  game.AddCoin(kMax);
  EXPECT_EQ(d.coin, kMax);

  // Keys: a pickup, the gift jar, the top bar's video with a key picked up while it plays.
  d.key = GameDataStruct::kMaxKeys;
  game.AddKey();
  PayGiftAward({GiftAwardKind::Key, 1}, d);
  EXPECT_EQ(d.key, GameDataStruct::kMaxKeys);
  d.key = GameDataStruct::kMaxKeys - 1;
  UIManager::Instance().ClosePage(UIName::TopUI);
  UIManager::Instance().OpenPage(UIName::TopUI);
  world->Frame();
  int videosGranted = 0;
  CallBack<> onGranted([&] { ++videosGranted; });
  Subscription granted = EventCenter::AddListener(UIEvent::BoxOpen, onGranted);
  ASSERT_TRUE(world->Tap(UIName::TopUI, "key/add"));
  world->StepSeconds(1.0f);
  game.AddKey();  // the pickup
  world->StepSeconds(3.0f);
  EXPECT_EQ(videosGranted, 1);
  EXPECT_EQ(d.key, GameDataStruct::kMaxKeys) << "the top bar's video";

  // Lives and level.
  d.hpSphere = GameDataStruct::kMaxLives;
  game.AddLife();
  EXPECT_EQ(d.hpSphere, GameDataStruct::kMaxLives);
  d.curLevel = GameDataStruct::kMaxLevel;
  game.NextLevel();
  EXPECT_EQ(d.curLevel, GameDataStruct::kMaxLevel);
  d.curLevel = 1;  // the shop's ball swaps rebuild the current level

  // The level's coins, as the HUD counts them.
  auto* hud = dynamic_cast<GameRunningPanel*>(Ui().Window(UIName::GameRunningPanel));
  ASSERT_NE(hud, nullptr);
  hud->levelCoinCnt = kMax - 5;
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  EXPECT_EQ(hud->levelCoinCnt, kMax);
  hud->levelCoinCnt = 0;

  // The shop: each video ball's count, and coins paid while it is open.
  for (int id : {1019, 1020, 1021, 1023, 1024}) *ShopItem::VideoCounter(id) = kMax;
  d.coin = kMax;
  Open(UIName::SelectBallPanel);
  EventCenter::Broadcast(UIEvent::SelectBallPanelUpdateCoin, 1000, UIName::SetPanel);
  world->StepSeconds(2.0f);
  EXPECT_EQ(d.coin, kMax) << "the shop's count-up";
  for (int id : {1019, 1020, 1021, 1023, 1024}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(TapCell(id));
    EXPECT_TRUE(world->StepUntil([&] { return Owns(id); }, 400)) << "a full count owns the ball";
    EXPECT_EQ(*ShopItem::VideoCounter(id), kMax);
  }
  Ui().ClosePage(UIName::SelectBallPanel);
  world->StepFrames(2);
  SelectBallPanel::isBuy = false;  // a static the camera clears only on its way back from the shop

  // A fall with no life left.
  d.hpSphere = 0;
  GameFlowMgr& flow = GameFlowMgr::Instance();
  flow.BeginGame(false);
  world->StepFrames(2);
  const glm::vec3 below{300, flow.deadPoint.y - 1, 0};  // beside the course, whose pillars hold it up
  auto* body = flow._playerBall->GetComponent<engine::Rigidbody>();
  flow._playerBall->transform().SetPosition(below);
  body->SetPosition(below);
  body->SetVelocity({0, -5, 0});
  ASSERT_TRUE(world->StepUntil([] { return Ui().isOpen(UIName::DeFeatPanel); }, 120));
  EXPECT_EQ(d.hpSphere, 0);

  // What the record holds reads back with nothing to repair.
  engine::LogCapture log;
  game.Save();
  game.Load();
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

}  // namespace
