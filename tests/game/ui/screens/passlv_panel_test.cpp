// The level-passed screen on the booted game: the passed level, its coins taken, doubled for a
// video or shared, and the top bar's count-up that closes the screen for the gift jar.
#include "game/ui/screens/passlv_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

struct PassedScreen {
  explicit PassedScreen(testing_support::GameWorldOptions options = {}) : game(options) {}

  // What the HUD does on a pass: the record holds the next level and the level's coins, the
  // menu is gone, the passed screen and the top bar show.
  void Pass(int nextLevel, int levelCoin) {
    GameDataStruct& record = GameData::Instance().data;
    record.curLevel = nextLevel;
    record.levelCoin = levelCoin;
    UIManager& ui = UIManager::Instance();
    ui.ClosePage(UIName::MainPanel);
    ui.OpenPage(UIName::PasslvPanel);
    ui.OpenPage(UIName::TopUI);
    game.Frame();
  }
  PasslvPanel& window() {
    return *static_cast<PasslvPanel*>(UIManager::Instance().Window(UIName::PasslvPanel));
  }
  std::string Text(UIName page, const char* path) {
    return game.Widget(page, path).GetComponent<engine::ui::Text>()->text();
  }
  bool Open() { return UIManager::Instance().isOpen(UIName::PasslvPanel); }
  bool GiftRequested() { return game.log().Contains("Open Page: GiftPanel"); }

  GameWorld game;
};

std::vector<bool> Completed(const PasslvPanel& w) {
  return {w.lvComplete[0]->activeSelf(), w.lvComplete[1]->activeSelf(), w.lvComplete[2]->activeSelf()};
}

TEST(PasslvPanelTest, TakingTheCoinsPaysAtOnceCountsUpAndThenHandsOverToTheGiftJar) {
  PassedScreen s;
  s.Pass(4, 30);  // level 3 passed
  EXPECT_EQ(s.Text(UIName::PasslvPanel, "schedule/Text"), "Lv.3");
  EXPECT_EQ(Completed(s.window()), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(s.Text(UIName::PasslvPanel, "node/levelcoin/coinText"), "30");
  EXPECT_TRUE(s.game.log().Contains("当前关卡4"));

  // Sharing changes nothing on the screen.
  ASSERT_TRUE(s.game.Tap(UIName::PasslvPanel, "share"));
  EXPECT_TRUE(s.game.Shows(UIName::PasslvPanel, "node"));
  EXPECT_EQ(GameData::Instance().data.coin, 0);

  ASSERT_TRUE(s.game.Tap(UIName::PasslvPanel, "node/next"));
  EXPECT_EQ(GameData::Instance().data.coin, 30);
  EXPECT_FALSE(s.game.Shows(UIName::PasslvPanel, "node"));  // both reward buttons gone

  s.game.StepSeconds(1.0f);
  EXPECT_TRUE(s.Open());
  EXPECT_LT(std::stoi(s.Text(UIName::TopUI, "coin/coinText")), 30);
  EXPECT_FALSE(s.GiftRequested());

  s.game.StepSeconds(0.3f);
  EXPECT_FALSE(s.Open());
  EXPECT_EQ(s.Text(UIName::TopUI, "coin/coinText"), "30");
  EXPECT_TRUE(s.GiftRequested());
  EXPECT_EQ(GameData::Instance().data.coin, 30);
}

// Granted coins are on disk at once: a kill or a hang-up before the next level pass keeps them.
TEST(PasslvPanelTest, TheCoinsTakenAreSavedWhenTheyAreGranted) {
  PassedScreen s;
  s.Pass(4, 30);
  ASSERT_TRUE(s.game.Tap(UIName::PasslvPanel, "node/next"));
  EXPECT_EQ(GameData::Instance().Load().coin, 30);
}

TEST(PasslvPanelTest, ALevelWithoutCoinsClosesOnTheNextFrame) {
  PassedScreen s;
  s.Pass(5, 0);  // level 4 passed, after the treasure boxes
  EXPECT_EQ(s.Text(UIName::PasslvPanel, "schedule/Text"), "Lv.4");
  EXPECT_EQ(s.Text(UIName::PasslvPanel, "schedule/dot0/Text"), "5");
  EXPECT_EQ(s.Text(UIName::PasslvPanel, "schedule/dot2/Text"), "7");
  ASSERT_TRUE(s.game.Tap(UIName::PasslvPanel, "node/next"));
  s.game.Frame();
  EXPECT_FALSE(s.Open());
  EXPECT_TRUE(s.GiftRequested());
  EXPECT_EQ(GameData::Instance().data.coin, 0);
}

TEST(PasslvPanelTest, DoublingPaysTwiceTheCoinsOnlyOnceTheVideoIsWatched) {
  PassedScreen s({.offlineAds = true});
  s.Pass(3, 30);
  ASSERT_TRUE(s.game.Tap(UIName::PasslvPanel, "node/double"));
  s.game.StepSeconds(1.0f);
  EXPECT_EQ(GameData::Instance().data.coin, 0);
  EXPECT_TRUE(s.game.Shows(UIName::PasslvPanel, "node"));

  ASSERT_TRUE(s.game.StepUntil([] { return GameData::Instance().data.coin != 0; }, 300));
  EXPECT_EQ(GameData::Instance().data.coin, 60);
  EXPECT_FALSE(s.game.Shows(UIName::PasslvPanel, "node"));
  s.game.StepSeconds(1.3f);
  EXPECT_FALSE(s.Open());
  EXPECT_EQ(s.Text(UIName::TopUI, "coin/coinText"), "60");
}

}  // namespace
