// The page host on the booted game: the registry, the three pages opened at boot, and the saves
// whenever the app may be about to go away.
#include "game/ui/game_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

TEST(GameMainTest, TheBootRegistersEveryPageAndOpensTheMenuTheTopBarAndTheHud) {
  GameWorld world;
  world.StepFrames(3);
  UIManager& ui = UIManager::Instance();
  EXPECT_EQ(ui.pages.size(), 14u);  // the thirteen and the desktop's pause page
  EXPECT_EQ(ui.pages.count(UIName::PausePanel), 1u);
  // This name exists in UIName but has no page registered under it.
  EXPECT_EQ(ui.pages.count(UIName::SelectSkyBoxPanel), 0u);
  std::vector<std::string> opened;
  // The log holds other lines too, so the opened pages are picked out by their prefix, in the
  // order they were opened.
  for (auto& line : world.log().lines())
    if (line.rfind("Open Page: ", 0) == 0) opened.push_back(line);
  // Has to stop the test, since begin() + 3 below is valid with three entries or more.
  ASSERT_GE(opened.size(), 3u);
  EXPECT_EQ(
      std::vector<std::string>(opened.begin(), opened.begin() + 3),
      (std::vector<std::string>{"Open Page: MainPanel", "Open Page: TopUI", "Open Page: GameRunningPanel"}));
  std::vector<std::string> roots;
  for (auto& c : ui.gameObject().children()) roots.push_back(c->name());
  // Compared as a whole and in order, so one more root, or one created earlier, fails here.
  EXPECT_EQ(roots, (std::vector<std::string>{"2", "100", "800"}));
  EXPECT_TRUE(ui.isOpen(UIName::MainPanel));
  EXPECT_TRUE(ui.isOpen(UIName::TopUI));
  ASSERT_NE(world.scene().Find("ui_logic"), nullptr);
}

TEST(GameMainTest, QuitFocusLossAndEveryPauseAndResumeSaveTheRecord) {
  GameWorld world;
  const auto record = GameData::RecordPath();
  // The file is removed first, so finding it afterwards proves that this notification wrote it. A
  // file that is already gone, as after the focus gain, is no error for remove.
  auto savedBy = [&](auto notify) {
    std::filesystem::remove(record);
    notify();
    return std::filesystem::exists(record);
  };
  EXPECT_TRUE(savedBy([&] { world.scene().NotifyApplicationFocus(false); }));
  // Gaining focus writes nothing, while a pause saves in both directions.
  EXPECT_FALSE(savedBy([&] { world.scene().NotifyApplicationFocus(true); }));
  EXPECT_TRUE(savedBy([&] { world.scene().NotifyApplicationPause(true); }));
  EXPECT_TRUE(savedBy([&] { world.scene().NotifyApplicationPause(false); }));
  EXPECT_TRUE(savedBy([&] { world.scene().NotifyApplicationQuit(); }));
}

}  // namespace
