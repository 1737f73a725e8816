// The HUD on the booted game: the life icons against the record, the defeat screen at zero
// lives, the level's coins and the pass sequence with its pages and its save.
#include "game/ui/screens/game_running_panel.h"

#include <filesystem>

#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "hud_world.h"

namespace hud_test {
namespace {

using GameRunningPanelTest = HudTest;

// The test makes no call to Show, so Hud() succeeds only if the boot has already loaded the HUD. A
// page can thus be loaded, with its icons and level label filled in, and still not count as open.
TEST_F(GameRunningPanelTest, AFreshRecordShownAtBootFillsTheTwoSpareIconsAndTheHudThenHides) {
  world->StepFrames(2);
  GameRunningPanel& hud = Hud();
  // The asset's first icon is a life left and its fifth a lost one: the two pictures the HUD uses.
  EXPECT_EQ(hud.curSphereSprite, Picture("life.png"));
  // Sprites are compared as shared pointers, so this passes only if the HUD holds the very object
  // that Picture gets from the world's assets, not an equal copy.
  EXPECT_EQ(hud.loseHpSprite, Picture("life_lost.png"));
  EXPECT_EQ(Icons(), "ooooo");
  EXPECT_EQ(hud.hpSphereCnt, 5);
  EXPECT_EQ(hud.curLvText->text(), "Lv.1");
  EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));
  EXPECT_FALSE(hud.coinPanel->gameObject().activeSelf());
}

// The stored count is the lives clamped to 0..5 and equals the number of 'o' icons: 9 is written
// back as 5 and shows "ooooo", -2 is written back as 0 and shows "xxxxx". The case that ends at
// zero has to stay last, because it brings up the defeat screen that is awaited after the loop.
TEST_F(GameRunningPanelTest, TheIconsFollowTheRecordsLivesClampedAndWrittenBack) {
  Show(UIName::GameRunningPanel);
  struct Case {
    int lives, stored;
    const char* icons;
  } cases[] = {{2, 2, "ooxxx"}, {4, 4, "oooox"}, {9, 5, "ooooo"}, {3, 3, "oooxx"}, {-2, 0, "xxxxx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    Record().hpSphere = c.lives;
    EventCenter::Broadcast(UIEvent::UpdateHpSphere);
    EXPECT_EQ(Record().hpSphere, c.stored);
    EXPECT_EQ(Icons(), c.icons);
  }
  EXPECT_TRUE(world->StepUntil([] { return Ui().isOpen(UIName::DeFeatPanel); }));
}

TEST_F(GameRunningPanelTest, LosingTheLastLifeEmptiesTheFirstIconAndOffersTheRevives) {
  Record().hpSphere = 1;
  Show(UIName::GameRunningPanel);
  ASSERT_EQ(Icons(), "oxxxx");
  // The mark is taken after the HUD has opened and before the fall, so that only requests made
  // from the fall on are searched.
  std::size_t mark = Mark();
  Fall();
  EXPECT_EQ(Record().hpSphere, 0);
  EXPECT_EQ(Icons(), "xxxxx");
  ASSERT_TRUE(world->StepUntil([] { return Ui().isOpen(UIName::DeFeatPanel); }));
  auto opened = OpenedSince(mark);
  // The list is searched rather than compared whole, since Fall begins a run of its own and that
  // may ask for pages too.
  EXPECT_NE(std::find(opened.begin(), opened.end(), "DeFeatPanel"), opened.end());
  EXPECT_TRUE(Ui().isOpen(UIName::GameRunningPanel)) << "the run is over but not left";
}

TEST_F(GameRunningPanelTest, ShowingTheHudWithNoLivesLeftOpensTheDefeatScreen) {
  Record().hpSphere = 0;
  // Marked before Show, so the HUD's own request is the first entry and the defeat screen must be
  // the second and last.
  std::size_t mark = Mark();
  Show(UIName::GameRunningPanel);
  EXPECT_EQ(Icons(), "xxxxx");
  ASSERT_TRUE(world->StepUntil([] { return Ui().isOpen(UIName::DeFeatPanel); }));
  EXPECT_EQ(OpenedSince(mark), (std::vector<std::string>{"GameRunningPanel", "DeFeatPanel"}));
}

// Levels 4 and 8 lead to BoxPanel and the other six to PasslvPanel. The record carries over
// between rounds, so each Win supplies the level that the next round expects.
TEST_F(GameRunningPanelTest, EachPassSavesTheNextLevelAndOpensTheBoxesAfterEveryFourthLevel) {
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Show(UIName::GameRunningPanel);
    EXPECT_EQ(Hud().curLvText->text(), "Lv." + std::to_string(level));
    // A value other than zero in each round lets the last check after the loop prove that a new
    // showing resets the bar.
    EventCenter::Broadcast(UIEvent::UpdateLevelSchedule, 0.75f);
    EXPECT_FLOAT_EQ(Hud().gameSlider->value(), 0.75f);
    // Cleared so that the check for true further down can only be met by Win setting it.
    GameFlowMgr::Instance().isShowTrial = false;

    std::size_t mark = Mark();
    GameFlowMgr::Instance().Win();
    const char* next = level % 4 == 0 ? "BoxPanel" : "PasslvPanel";
    EXPECT_EQ(OpenedSince(mark), (std::vector<std::string>{next, "TopUI"}));
    EXPECT_EQ(Record().curLevel, level + 1);
    EXPECT_EQ(GameData::Instance().Load().curLevel, level + 1) << "saved with the new level";
    EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));
    EXPECT_TRUE(GameFlowMgr::Instance().isShowTrial);
    UIName shown = level % 4 == 0 ? UIName::BoxPanel : UIName::PasslvPanel;
    // The request is logged within Win, but the page may take frames to show, so it is awaited
    // before being closed to clear the way for the next round.
    ASSERT_TRUE(world->StepUntil([shown] { return Ui().isOpen(shown); }));
    Ui().ClosePage(shown);
  }
  // The next showing starts the bar over.
  Show(UIName::GameRunningPanel);
  EXPECT_EQ(Hud().curLvText->text(), "Lv.9");
  EXPECT_FLOAT_EQ(Hud().gameSlider->value(), 0.0f);
}

// The HUD keeps the running count and the record receives it only on a pass: 10 + 10 gives 20, the
// fall keeps it, another 10 makes 30, and Win moves the 30 to the record and sets the HUD's count
// to 0.
TEST_F(GameRunningPanelTest, CoinsFromBeforeAFallAreStillPaidWhenTheLevelIsPassed) {
  Record().hpSphere = 2;
  Show(UIName::GameRunningPanel);
  GameRunningPanel& hud = Hud();
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  EXPECT_TRUE(hud.coinPanel->gameObject().activeSelf());
  EXPECT_EQ(hud.coinText->text(), "20");

  Fall();  // a life left: back to the start, the HUD gives way to the main menu
  EXPECT_EQ(Record().hpSphere, 1);
  EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));
  EXPECT_FALSE(hud.coinPanel->gameObject().activeSelf());

  Show(UIName::GameRunningPanel);
  // Still zero although 20 coins were collected, because they have not been paid yet.
  EXPECT_EQ(Record().levelCoin, 0);
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  EXPECT_EQ(hud.coinText->text(), "30");
  GameFlowMgr::Instance().Win();
  EXPECT_EQ(Record().levelCoin, 30);
  EXPECT_EQ(GameData::Instance().Load().levelCoin, 0) << "the coins reach the disk with the next save";
  EXPECT_EQ(hud.levelCoinCnt, 0);
}

TEST_F(GameRunningPanelTest, APassWhoseSaveFailsStillRaisesTheLevelAndOpensTheNextScreen) {
  Show(UIName::GameRunningPanel);
  // A folder where the record's file belongs: the write cannot replace it.
  std::filesystem::remove_all(GameData::RecordPath());
  std::filesystem::create_directories(GameData::RecordPath());
  // One mark serves both searches, as it is an index into the same log lines that OpenedSince
  // reads.
  std::size_t mark = Mark();
  GameFlowMgr::Instance().Win();
  bool reported = false;
  auto lines = world->log().lines();
  for (std::size_t i = mark; i < lines.size(); ++i)
    reported |= lines[i].rfind("Player record not saved", 0) == 0;
  EXPECT_TRUE(reported);
  EXPECT_EQ(Record().curLevel, 2);
  EXPECT_EQ(OpenedSince(mark), (std::vector<std::string>{"PasslvPanel", "TopUI"}));
}

}  // namespace
}  // namespace hud_test
