// The top bar on the booted game: keys for a video up to the limit, the limit's marquee, and
// key counts sent on the bus.
#include "game/ui/screens/top_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/ui/game_language.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

std::string KeyText(GameWorld& game) {
  return game.Widget(UIName::TopUI, "key/Text").GetComponent<engine::ui::Text>()->text();
}

// The bar shows the record's keys each time it opens.
void ReshowWithKeys(GameWorld& game, int keys) {
  GameData::Instance().data.key = keys;
  UIManager::Instance().ClosePage(UIName::TopUI);
  UIManager::Instance().OpenPage(UIName::TopUI);
  game.Frame();
}

TEST(TopUITest, TheKeyOfferGivesTheThirdKeyForAVideoAndThenGoes) {
  GameWorld game({.offlineAds = true});
  int boxRefreshes = 0;
  CallBack<> onBoxOpen([&] { ++boxRefreshes; });
  Subscription boxOpened = EventCenter::AddListener(UIEvent::BoxOpen, onBoxOpen);

  ReshowWithKeys(game, 2);
  EXPECT_EQ(KeyText(game), "2");
  ASSERT_TRUE(game.Tap(UIName::TopUI, "key/add"));
  game.StepSeconds(1.0f);
  EXPECT_EQ(GameData::Instance().data.key, 2);  // nothing before the video is over
  ASSERT_TRUE(game.StepUntil([] { return GameData::Instance().data.key != 2; }, 300));
  EXPECT_EQ(GameData::Instance().data.key, 3);
  EXPECT_EQ(KeyText(game), "3");
  EXPECT_FALSE(game.Shows(UIName::TopUI, "key/add"));
  EXPECT_EQ(boxRefreshes, 1);
}

TEST(TopUITest, AKeyCountAboveTheLimitIsCappedInTheRecordAndOnScreen) {
  GameWorld game;
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, 5);
  EXPECT_EQ(GameData::Instance().data.key, 3);
  EXPECT_EQ(KeyText(game), "3");
  EXPECT_FALSE(game.Shows(UIName::TopUI, "key/add"));
  GameData::Instance().data.key = 1;  // a box opened: its sender spends the key, then tells the bar
  EventCenter::Broadcast(UIEvent::TopKeyUpdate, 1);
  EXPECT_EQ(KeyText(game), "1");
  EXPECT_TRUE(game.Shows(UIName::TopUI, "key/add"));
}

TEST(TopUITest, TheKeyOfferAtTheLimitOpensTheMarqueeInsteadOfAVideo) {
  GameWorld game({.offlineAds = true});
  GameData::Instance().data.key = 3;  // picked up in play: the bar still offers one
  ASSERT_TRUE(game.Tap(UIName::TopUI, "key/add"));
  ASSERT_TRUE(game.StepUntil([] { return UIManager::Instance().isOpen(UIName::ScrollText); }, 60));
  EXPECT_EQ(GameLanguage::ScrollText, "你的钥匙数量已经达到上限了!");
  EXPECT_EQ(UIManager::Instance().gameObject().FindPath("2000/OfflineVideo(Clone)"), nullptr);
  EXPECT_EQ(GameData::Instance().data.key, 3);
}

TEST(TopUITest, ACountUpThatEndsWhileTheBarIsHiddenClosesItsPageWhenTheBarShowsAgain) {
  GameWorld game;
  UIManager& ui = UIManager::Instance();
  ui.OpenPage(UIName::PasslvPanel);
  game.Frame();
  EventCenter::Broadcast(UIEvent::PlayerAddCoin, 50, UIName::PasslvPanel);
  ui.ClosePage(UIName::TopUI);
  game.StepSeconds(2.0f);
  EXPECT_TRUE(ui.isOpen(UIName::PasslvPanel));
  EXPECT_EQ(GameData::Instance().data.coin, 50);
  ui.OpenPage(UIName::TopUI);
  game.Frame();
  EXPECT_FALSE(ui.isOpen(UIName::PasslvPanel));
}

}  // namespace
