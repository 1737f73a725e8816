// The progress dots of the main menu and the level-passed screen, on the real pages.
#include "game/ui/screens/level_schedule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/ui/screens/main_panel.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using Row = std::vector<std::string>;

// Each dot as the player sees it: its number, "done" for the completed mark; anything else
// (both or neither showing) is a fault.
Row Dots(const LevelScheduleWindow& w) {
  Row row;
  for (int i = 0; i < 3; ++i) {
    bool number = w.lvArr[i]->gameObject().activeSelf();
    bool done = w.lvComplete[i]->activeSelf();
    row.push_back(number && !done ? w.lvArr[i]->text() : !number && done ? "done" : "broken");
  }
  return row;
}

MainPanel& Menu() { return *static_cast<MainPanel*>(UIManager::Instance().Window(UIName::MainPanel)); }

// The main menu shows the record's level each time it opens.
void ShowMenuAt(GameWorld& game, int level) {
  UIManager::Instance().ClosePage(UIName::MainPanel);
  GameData::Instance().data.curLevel = level;
  UIManager::Instance().OpenPage(UIName::MainPanel);
  game.Frame();
}

const std::map<int, Row> kRows = {
    {2, {"done", "2", "3"}},       {3, {"done", "done", "3"}}, {4, {"done", "done", "done"}},
    {5, {"5", "6", "7"}},          {6, {"done", "6", "7"}},    {7, {"done", "done", "7"}},
    {8, {"done", "done", "done"}}, {9, {"9", "10", "11"}},
};

TEST(LevelScheduleTest, AMenuFirstShownAtLevelOneKeepsThePagesOwnRow) {
  GameWorld game;
  EXPECT_EQ(Menu().lv->text(), "Lv.1");
  EXPECT_EQ(Dots(Menu()), (Row{"1", "2", "3"}));
  EXPECT_FALSE(game.log().Contains("设置当前关卡进度"));
}

class FirstShowing : public testing::TestWithParam<int> {};

TEST_P(FirstShowing, LaysTheRowOutForTheLevelsPlaceInItsBlock) {
  GameWorld game;
  ShowMenuAt(game, GetParam());
  EXPECT_EQ(Menu().lv->text(), "Lv." + std::to_string(GetParam()));
  EXPECT_EQ(Dots(Menu()), kRows.at(GetParam()));
  EXPECT_EQ(Menu().curLevel, GetParam());
  EXPECT_TRUE(game.log().Contains("设置当前关卡进度"));
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstShowing, testing::Values(2, 3, 4, 5, 6));

TEST(LevelScheduleTest, StepsOneLevelAtATimeEndWithTheRowAFreshShowingGives) {
  GameWorld game;
  for (int level = 2; level <= 9; ++level) {
    ShowMenuAt(game, level);
    EXPECT_EQ(Dots(Menu()), kRows.at(level)) << "stepped to level " << level;
  }
  // A step back and a jump lay the row out afresh.
  ShowMenuAt(game, 6);
  EXPECT_EQ(Dots(Menu()), kRows.at(6));
  ShowMenuAt(game, 8);
  EXPECT_EQ(Dots(Menu()), kRows.at(8));
  // The level already shown leaves even the label alone.
  Menu().lv->SetText("marker");
  ShowMenuAt(game, 8);
  EXPECT_EQ(Menu().lv->text(), "marker");
}

}  // namespace
