// The main menu on the booted game: a tap on the game starts the run through the menu, the
// settings and shop buttons, and the follow reward that goes for good once saved.
#include "game/ui/screens/main_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/idle_draw.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;

glm::vec2 CentreOf(GameWorld& game, const char* path) {
  return game.Widget(UIName::MainPanel, path)
      .GetComponent<engine::ui::RectTransform>()
      ->screenRect()
      .center();
}

long Count(GameWorld& game, const std::string& line) {
  auto lines = game.log().lines();
  return std::count(lines.begin(), lines.end(), line);
}

// The ball waiting on its pad stays in sight: in a wide window the blocks stacked for a tall one
// would stand over it, so they go around it there.
TEST(MainPanelTest, TheMenusBlocksLeaveTheWaitingBallInSightInATallAndAWideWindow) {
  for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540), glm::ivec2(1280, 800)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    GameWorld game({.screenSize = size});
    game.StepFrames(2);
    auto* menu = dynamic_cast<MainPanel*>(UIManager::Instance().Window(UIName::MainPanel));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->wideLayout(), size.x > size.y);
    engine::Camera* camera = engine::Camera::Main(game.scene());
    ASSERT_NE(camera, nullptr);
    glm::vec3 ball = camera->WorldToScreenPoint(GameFlowMgr::Instance()._playerBall->transform().position());
    ASSERT_GT(ball.x, 0);
    ASSERT_LT(ball.x, size.x);
    for (const char* block :
         {"titlePlate", "schedule", "hint", "mainOther/selectBall", "mainOther/attention"}) {
      engine::ui::Rect r =
          game.Widget(UIName::MainPanel, block).GetComponent<engine::ui::RectTransform>()->screenRect();
      EXPECT_FALSE(r.Contains(glm::vec2(ball))) << block << " over the ball at " << ball.x << "," << ball.y;
    }
  }
}

TEST(MainPanelTest, ATapOnTheStartHintReachesTheGameAndTheMenuGivesWayToTheHud) {
  GameWorld game;
  GameFlowMgr::Instance().isShowTrial = false;
  // The menu's plates lie over the game without taking its taps.
  for (const char* plate : {"titlePlate", "schedule", "hint"})
    EXPECT_EQ(game.canvas().HitTest(CentreOf(game, plate)), nullptr) << plate;
  ASSERT_EQ(Count(game, "Open Page: GameRunningPanel"), 1);

  game.TapScreen(CentreOf(game, "hint"));
  UIManager& ui = UIManager::Instance();
  EXPECT_FALSE(ui.isOpen(UIName::MainPanel));
  EXPECT_FALSE(ui.isOpen(UIName::TopUI));
  EXPECT_EQ(Count(game, "Open Page: GameRunningPanel"), 2);
}

TEST(MainPanelTest, SettingsOpenAndCloseWithTheMenuAndTheShopTakesItsPlace) {
  GameWorld game;
  UIManager& ui = UIManager::Instance();
  ASSERT_TRUE(game.Tap(UIName::MainPanel, "set"));
  game.Frame();
  EXPECT_TRUE(ui.isOpen(UIName::SetPanel));
  ui.ClosePage(UIName::MainPanel);
  EXPECT_FALSE(ui.isOpen(UIName::SetPanel));
  EXPECT_FALSE(ui.isOpen(UIName::TopUI));

  ui.OpenPage(UIName::MainPanel);
  EXPECT_TRUE(ui.isOpen(UIName::TopUI));  // the menu brings the bar back
  ASSERT_TRUE(game.Tap(UIName::MainPanel, "mainOther/selectBall"));
  ASSERT_TRUE(game.StepUntil([&] { return ui.isOpen(UIName::SelectBallPanel); }, 60));
  EXPECT_FALSE(ui.isOpen(UIName::MainPanel));
}

TEST(MainPanelTest, FollowingPaysAThousandCoinsAndTheButtonStaysGoneOnceSaved) {
  GameWorld game({.offlineAds = true});
  ASSERT_TRUE(game.Tap(UIName::MainPanel, "mainOther/attention"));
  game.StepSeconds(1.0f);
  EXPECT_EQ(GameData::Instance().data.coin, 0);  // granted only once the follow is done
  ASSERT_TRUE(game.StepUntil([] { return GameData::Instance().data.coin != 0; }, 300));
  EXPECT_EQ(GameData::Instance().data.coin, 1000);
  EXPECT_EQ(GameData::Instance().data.IsFollowDouYin, 1);
  EXPECT_FALSE(game.Shows(UIName::MainPanel, "mainOther/attention"));
  game.StepSeconds(1.3f);
  EXPECT_EQ(game.Widget(UIName::TopUI, "coin/coinText").GetComponent<engine::ui::Text>()->text(), "1000");

  // A restart: the record as saved, and the menu made anew from its asset.
  GameData::Instance().Save();
  GameData::Instance().data = GameData::Instance().Load();
  ASSERT_EQ(GameData::Instance().data.IsFollowDouYin, 1);
  UIManager::Instance().ClosePage(UIName::MainPanel, true);
  UIManager::Instance().OpenPage(UIName::MainPanel);
  game.Frame();
  EXPECT_FALSE(game.Shows(UIName::MainPanel, "mainOther/attention"));
}

// The idle menu as a window draws it (the app's idle rule on the renderer): the level's own
// motion at the lower rate, and a press taken and drawn in its own frame.
class MainPanelIdleTest : public ::testing::Test {
 protected:
  MainPanelIdleTest() {
    GameFlowMgr::Instance().isShowTrial = false;
    DrawIdleFramesSlower(game.runtime(), idle);
    game.StepSeconds(2.0f);  // the menu has settled
  }
  long long FramesDrawn() { return game.runtime().renderer().framesRendered(); }

  GameWorld game;
  IdleDraw idle;
};

TEST_F(MainPanelIdleTest, TheTapThatStartsTheRunIsTakenAndDrawnInItsOwnFrame) {
  long long before = FramesDrawn();
  game.StepFrames(60);
  EXPECT_EQ(FramesDrawn() - before, 20);  // the level's own motion under the menu

  glm::vec2 hint = CentreOf(game, "hint");
  ASSERT_EQ(Count(game, "Open Page: GameRunningPanel"), 1);
  before = FramesDrawn();
  game.TapScreen(hint);
  EXPECT_EQ(Count(game, "Open Page: GameRunningPanel"), 2);
  EXPECT_EQ(FramesDrawn() - before, 1);
  // In play every frame is drawn, the player's hands off or not.
  game.StepSeconds(2.0f);
  before = FramesDrawn();
  game.StepFrames(30);
  EXPECT_EQ(FramesDrawn() - before, 30);
}

TEST_F(MainPanelIdleTest, APressOnTheMenuIsDrawnAtOnceAndEveryFrameAfterItForAMoment) {
  UIManager& ui = UIManager::Instance();
  long long before = FramesDrawn();
  ASSERT_TRUE(game.Tap(UIName::MainPanel, "set"));
  EXPECT_EQ(FramesDrawn() - before, 1);
  game.StepFrames(30);
  EXPECT_TRUE(ui.isOpen(UIName::SetPanel));
  EXPECT_EQ(FramesDrawn() - before, 31);
  // The settings over the waiting game, left alone: the lower rate again.
  game.StepSeconds(1.0f);
  before = FramesDrawn();
  game.StepFrames(60);
  EXPECT_EQ(FramesDrawn() - before, 20);
}

}  // namespace
