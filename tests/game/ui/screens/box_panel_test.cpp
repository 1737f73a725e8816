/*
 * Plays the treasure box page by tapping, in a reward world that records each payout instead of
 * showing it. Opening a box takes one key and pays from the treasure row named by the shared
 * counter Box::thCnt, which moves on with each paid box and starts over when the page is shown.
 * The last key spent brings up the buttons for a video or for leaving, while the ninth box closes
 * the page by itself.
 */
#include "game/ui/screens/box_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/treasure_mgr.h"
#include "game/ui/screens/reward_gold.h"
#include "reward_world.h"

namespace {

using reward_test::RewardWorld;
using reward_test::Shown;

class BoxPanelTest : public testing::Test {
 protected:
  BoxPanel& Show() { return game.Open<BoxPanel>(UIName::BoxPanel); }
  // The index counts from 0, while treasure rows count from 1. False means the box could not be
  // tapped.
  bool TapBox(BoxPanel& page, int index) { return game.Tap(page.boxs[index]->boxImage->gameObject()); }
  // The icons are switched on and off rather than created and removed, so the active ones are
  // counted.
  static int KeyIcons(BoxPanel& page) {
    int shown = 0;
    for (const auto& icon : page.keylist->children()) shown += icon->activeSelf() ? 1 : 0;
    return shown;
  }

  RewardWorld game;
};

TEST_F(BoxPanelTest, TheNthBoxPaysFromTreasureRowNAndThePageClosesAfterTheNinth) {
  BoxPanel& page = Show();
  // Showing the page turns the key image off; closing it adds the true checked further down.
  EXPECT_EQ(game.payouts.keyImageShown, std::vector<bool>{false});
  for (int i = 0; i < BoxPanel::kBoxes; ++i) {
    game.record().key = 3;  // keys to spare: the ninth closes the page all the same
    ASSERT_TRUE(TapBox(page, i)) << "box " << i + 1;
    Box& box = *page.boxs[i];
    EXPECT_TRUE(box.IsOpen());
    EXPECT_FALSE(Shown(&box.boxImage->gameObject()));
    EXPECT_TRUE(Shown(&box.coinImage->gameObject()));
    // One payout for each box opened, so a box that paid twice or not at all is caught at once.
    ASSERT_EQ(game.payouts.coins.size(), std::size_t(i + 1));
    auto [coins, page_] = game.payouts.coins.back();
    EXPECT_EQ(page_, UIName::SetPanel);
    // A row lists several amounts and the box pays one of the first three, so any of them is
    // accepted.
    auto amounts = ParseGold(treasureMgr::instance().GetDataById(i + 1)->Gold());
    ASSERT_TRUE(amounts);
    EXPECT_TRUE(coins == (*amounts)[0] || coins == (*amounts)[1] || coins == (*amounts)[2])
        << "box " << i + 1 << " paid " << coins;
    EXPECT_EQ(box.coinValue, coins);
    EXPECT_EQ(box.coinText->text(), std::to_string(coins));
    EXPECT_EQ(game.record().key, 2);
    EXPECT_FALSE(TapBox(page, i));  // an open box has nothing left to tap
  }
  EXPECT_EQ(game.payouts.coins.size(), 9u);
  // The page has to close between 1.4 s and 1.6 s after the ninth box, which leaves time to see
  // the last prize.
  game.StepSeconds(1.4f);
  EXPECT_TRUE(game.IsOpen(UIName::BoxPanel));
  game.StepSeconds(0.2f);
  EXPECT_FALSE(game.IsOpen(UIName::BoxPanel));
  EXPECT_TRUE(game.log().Contains("Open Page: PasslvPanel"));
  EXPECT_EQ(game.payouts.keyImageShown, (std::vector<bool>{false, true}));

  // The next showing starts with every box closed and row 1 again.
  game.record().key = 1;
  Show();
  for (auto& box : page.boxs) EXPECT_FALSE(box->IsOpen());
  // The fifth box is opened first and pays from row 1: the row follows the order of opening, not
  // the place on the page.
  ASSERT_TRUE(TapBox(page, 4));
  auto row1 = *ParseGold(treasureMgr::instance().GetDataById(1)->Gold());
  int coins = game.payouts.coins.back().first;
  EXPECT_TRUE(coins == row1[0] || coins == row1[1] || coins == row1[2]) << coins;
}

TEST_F(BoxPanelTest, TheLastKeyBringsUpTheButtonsAndTheVideoRefillsThree) {
  // Set before the page is shown, which takes its icons from the record.
  game.record().key = 1;
  BoxPanel& page = Show();
  EXPECT_FALSE(Shown(page.node));
  EXPECT_EQ(KeyIcons(page), 1);
  EXPECT_TRUE(game.log().Contains("钥匙1"));

  ASSERT_TRUE(TapBox(page, 0));
  EXPECT_EQ(game.record().key, 0);
  // Spending the only key shows the buttons right away, without waiting for another tap.
  EXPECT_TRUE(Shown(page.node));
  EXPECT_EQ(KeyIcons(page), 0);
  EXPECT_EQ(game.payouts.keys.back(), 0);
  EXPECT_TRUE(game.log().Contains("钥匙0"));

  // Without a key a box stays shut.
  ASSERT_TRUE(TapBox(page, 1));
  EXPECT_FALSE(page.boxs[1]->IsOpen());
  EXPECT_EQ(game.payouts.coins.size(), 1u);

  ASSERT_TRUE(game.Tap(UIName::BoxPanel, "node/double"));
  // The keys arrive after the video has been watched, not with the tap on the button. They hide
  // the buttons again and light all three icons.
  game.WatchVideo();
  EXPECT_EQ(game.record().key, 3);
  EXPECT_FALSE(Shown(page.node));
  EXPECT_EQ(KeyIcons(page), 3);
  EXPECT_EQ(game.payouts.keys.back(), 3);

  ASSERT_TRUE(TapBox(page, 1));
  EXPECT_TRUE(page.boxs[1]->IsOpen());
  EXPECT_EQ(KeyIcons(page), 2);

  // A row the table lacks opens the box empty and keeps the key.
  Box::thCnt = 10;
  // Two paid boxes have left the counter at 3; it is set to 10 for this tap and put back
  // afterwards.
  ASSERT_TRUE(TapBox(page, 2));
  EXPECT_TRUE(game.log().Contains("treasure: row 10 is missing, the box opens empty"));
  EXPECT_TRUE(page.boxs[2]->IsOpen());
  EXPECT_EQ(page.boxs[2]->coinText->text(), "");
  EXPECT_EQ(game.record().key, 2);
  EXPECT_EQ(game.payouts.coins.size(), 2u);
  Box::thCnt = 3;

  // "next" hands over to the level-passed page.
  game.record().key = 0;
  // The record was changed directly, so the page learns of the missing keys through this event.
  EventCenter::Broadcast(UIEvent::BoxOpen);  // as the top bar's key reward would, here with none
  ASSERT_TRUE(Shown(page.node));
  ASSERT_TRUE(game.Tap(UIName::BoxPanel, "node/next"));
  EXPECT_FALSE(game.IsOpen(UIName::BoxPanel));
  // The next page may take some frames to open, so up to 60 are allowed.
  EXPECT_TRUE(game.StepUntil([] { return UIManager::Instance().isOpen(UIName::PasslvPanel); }, 60));
}

}  // namespace
