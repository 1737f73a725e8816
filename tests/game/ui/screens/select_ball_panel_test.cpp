// The ball shop on the booted game, pressed through the canvas.
#include "game/ui/screens/select_ball_panel.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/game_object_holder.h"
#include "game/data/shop_mgr.h"
#include "game/ui/photo_studio.h"
#include "game/ui/ui_state.h"
#include "shop_world.h"

namespace shop_test {
namespace {

// Adds to the shop fixture the questions these tests ask of the record, the standing ball and the
// cells. The record is filled in before the page opens where a test depends on what the cells show
// at opening.
class SelectBallPanelTest : public ShopWorldTest {
 protected:
  // Asks the record and not the cell's label, so ownership and its display are checked apart.
  bool Owns(int id) {
    const auto& owned = Record().hasSphereId;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
  // Gives an empty name while no ball stands, which lets a wait poll it during a swap without
  // touching a null object.
  std::string StandingBall() {
    engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get();
    return ball ? ball->name() : "";
  }
  // The name a standing ball carries: the path from its shop entry with the clone suffix. An id
  // that is in the shop list is required, as the result is used unchecked.
  static std::string CloneName(int id) { return ShopMgr::instance().GetDataById(id)->Path() + "(Clone)"; }
  // Finds the border by its place, the third child of the cell's node, so reordering those
  // children breaks this helper. An id without a cell throws.
  bool ShowsBorder(int id) { return Shop().sphereDic.at(id)->UInode->children()[2]->activeSelf(); }
};

// One cell for each kind of label: in use, owned, priced in coins, priced in JYB, and the two
// video balls with their own counts. The spaces before the prices are part of the text compared.
TEST_F(SelectBallPanelTest, CellsShowTheirStateFromTheRecord) {
  Record().hasSphereId = {1001, 1005};
  Record().sphere1020 = 1;
  Open(UIName::SelectBallPanel);
  EXPECT_EQ(Label(1001), "使用中");
  EXPECT_TRUE(ShowsBorder(1001));
  EXPECT_EQ(Label(1005), "未使用");
  EXPECT_EQ(Label(1002), " 500");
  EXPECT_EQ(Label(1013), "  1");
  EXPECT_EQ(Label(1019), "视频获得(0/3)");
  EXPECT_EQ(Label(1020), "视频获得(1/2)");
  EXPECT_EQ(Shop().coinText->text(), std::to_string(Record().coin));
  EXPECT_TRUE(UIState::IsSelectBallPanel);
  EXPECT_EQ(Shop().sphereDic.size(), 25u);
}

TEST_F(SelectBallPanelTest, TheBallInUseAndCellsBehindTheConfirmationIgnoreTaps) {
  Record().coin = 1200;
  Open(UIName::SelectBallPanel);
  // The pointer is kept to compare identity: a swap to another copy of the same ball would have
  // the same name but a different address.
  engine::GameObject* standing = GameFlowMgr::Instance()._playerBall.get();
  // The tap itself must land, which shows that the cell receives it and chooses to do nothing.
  ASSERT_TRUE(TapCell(1001));
  world->Frame();
  EXPECT_EQ(GameFlowMgr::Instance()._playerBall.get(), standing) << "no swap";
  EXPECT_FALSE(SelectBallPanel::isBuy);
  EXPECT_FALSE(Shop().combg->activeSelf());
  EXPECT_FALSE(Ui().isOpen(UIName::VideoCoin));

  ASSERT_TRUE(TapCell(1002));  // 500 coins, affordable: confirmation
  EXPECT_TRUE(Shop().combg->activeSelf());
  EXPECT_TRUE(UIState::IsShowComfirm);
  EXPECT_EQ(GameFlowMgr::Instance().nowId, 1002);
  // The backdrop covers the grid, and a cell told of a tap anyway ignores it.
  EXPECT_FALSE(world->Tap(*Shop().sphereDic.at(1003)->UInode));
  // Calls the cell directly, past the hit test, so its own guard is tested and not just the
  // backdrop. The pending id and the border must both stay with 1002.
  Shop().sphereDic.at(1003)->SelectItem();
  EXPECT_EQ(GameFlowMgr::Instance().nowId, 1002);
  EXPECT_TRUE(ShowsBorder(1002));
  EXPECT_FALSE(ShowsBorder(1003));

  world->StepFrames(35);  // the dialog has grown to full size
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "combg/comfirm/close"));
  EXPECT_FALSE(Shop().combg->activeSelf());
  EXPECT_FALSE(UIState::IsShowComfirm);
  EXPECT_EQ(Record().coin, 1200);
  EXPECT_FALSE(Owns(1002));
}

// Follows one purchase through all it touches: the record, the labels of the old and new ball, the
// trial list and the counter on the page.
TEST_F(SelectBallPanelTest, BuyingACoinBallCountsTheCoinsDownAndMakesItCurrent) {
  Record().coin = 1200;
  Open(UIName::SelectBallPanel);
  PhotoStudio& studio = *GameObjectHolder::Instance().photoStudio;
  // Read before the purchase, because buying takes the ball's own roll value off this total.
  int weight = studio.totalWeight;
  ASSERT_TRUE(TapCell(1002));
  world->StepFrames(35);
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "combg/comfirm/comBtn"));
  // The record drops by the full 500 with the tap, from 1200 to 700, while the text on the page is
  // still counting down.
  EXPECT_EQ(Record().coin, 700);
  EXPECT_EQ(Record().curSphereId, 1002);
  EXPECT_TRUE(Owns(1002));
  EXPECT_FALSE(GameData::Instance().isTrial);
  EXPECT_TRUE(SelectBallPanel::isBuy);
  EXPECT_EQ(Label(1002), "使用中");
  EXPECT_EQ(Label(1001), "未使用");
  EXPECT_FALSE(Shop().combg->activeSelf());
  // A candidate bought leaves the trial list.
  EXPECT_EQ(studio.totalWeight, weight - ShopMgr::instance().GetDataById(1002)->Roll_value());
  EXPECT_TRUE(std::none_of(studio.sphereArr.begin(), studio.sphereArr.end(),
                           [](const ShopBean& b) { return b.Id() == 1002; }));

  // The counter runs down to the new balance over 1.25 s, passing between the two.
  world->StepFrames(36);
  // 36 frames are 0.6 s, about half of the count-down, so the text must lie strictly between the
  // two balances.
  int midway = std::stoi(Shop().coinText->text());
  EXPECT_LT(midway, 1200);
  EXPECT_GT(midway, 700);
  // 81 frames in all make 1.35 s, just past the 1.25 s, so the text has settled and the animation
  // flag is down.
  world->StepFrames(45);
  EXPECT_EQ(Shop().coinText->text(), "700");
  EXPECT_FALSE(Shop().isShowCoinAnimation);
}

TEST_F(SelectBallPanelTest, TappingAnOwnedBallMakesItCurrentAtOnce) {
  Record().hasSphereId = {1001, 1005};
  Open(UIName::SelectBallPanel);
  ASSERT_TRUE(TapCell(1005));
  EXPECT_EQ(Record().curSphereId, 1005);
  EXPECT_EQ(Label(1005), "使用中");
  EXPECT_EQ(Label(1001), "未使用");
  // The record and labels change with the tap, but the ball itself may take some frames to be
  // replaced. Waiting here also lets the first swap finish before the second tap.
  ASSERT_TRUE(world->StepUntil([&] { return StandingBall() == CloneName(1005); }, 60));
  ASSERT_TRUE(TapCell(1001));
  EXPECT_EQ(Record().curSphereId, 1001);
  EXPECT_EQ(Label(1001), "使用中");
  EXPECT_EQ(Label(1005), "未使用");
}

TEST_F(SelectBallPanelTest, TooFewCoinsOrJybOpenTheFreeCoinsPage) {
  struct Case {
    int id;
    bool jyb;
  } cases[] = {{1002, false}, {1013, true}};
  // One coin short of the 500 that 1002 costs, and no JYB against the price of 1 for 1013: the
  // nearest misses in both currencies.
  Record().coin = 499;
  Record().JYB = 0;
  Open(UIName::SelectBallPanel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared before the tap so that the value read afterwards was set by this tap and not by the
    // case before.
    UIState::IsJYB = false;
    ASSERT_TRUE(TapCell(c.id));
    ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::VideoCoin); }, 60));
    EXPECT_EQ(UIState::IsJYB, c.jyb);
    EXPECT_FALSE(Shop().combg->activeSelf());
    EXPECT_FALSE(Owns(c.id));
    // Closed again, or the next wait would succeed at once on the page already open.
    Ui().ClosePage(UIName::VideoCoin);
  }
  // The page's own buttons open it too, the JYB one in JYB mode.
  UIState::IsJYB = false;
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "coin/addJYB/Button"));
  ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::VideoCoin); }, 60));
  EXPECT_TRUE(UIState::IsJYB);
}

// Each tap counts one video, and the ball is handed over at the third. Until then the label shows
// the progress and the record does not list the ball.
TEST_F(SelectBallPanelTest, AVideoBallCountsItsVideosAndBecomesCurrentAtItsValue) {
  Open(UIName::SelectBallPanel);
  for (int watched = 1; watched <= 3; ++watched) {
    SCOPED_TRACE(watched);
    ASSERT_TRUE(TapCell(1019));
    // Allows up to 400 frames, about 6.7 s, for one video to be counted.
    ASSERT_TRUE(world->StepUntil([&] { return Record().sphere1019 == watched; }, 400));
    world->Frame();
    // After the third video the label no longer shows a count, so that case is checked below the
    // loop.
    if (watched < 3) {
      EXPECT_EQ(Label(1019), "视频获得(" + std::to_string(watched) + "/3)");
      EXPECT_FALSE(Owns(1019));
    }
  }
  EXPECT_EQ(Record().curSphereId, 1019);
  EXPECT_TRUE(Owns(1019));
  EXPECT_EQ(Label(1019), "使用中");
  EXPECT_EQ(Label(1001), "未使用");
}

TEST_F(SelectBallPanelTest, BrowsingWrapsAtBothEndsAndIgnoresASecondStepWithinTheLock) {
  // The first and the last ball of the list, with the last one current, so a single step right
  // already has to wrap.
  Record().hasSphereId = {1001, 1025};
  Record().curSphereId = 1025;
  Open(UIName::SelectBallPanel);
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "select/right"));
  EXPECT_EQ(Shop().curShowId, 1001);
  EXPECT_EQ(GameFlowMgr::Instance().nowId, 1001);
  world->StepFrames(29);  // with the press's own frame, half a second: still locked
  // The button takes the press, yet the ball shown stays the same: without the lock this step
  // would move on from 1001.
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "select/right"));
  EXPECT_EQ(Shop().curShowId, 1001);
  // By now about 40 frames, or 0.67 s, have passed since the first step, and the lock has run out.
  // A step left from the first ball then wraps back to the last.
  world->StepFrames(9);
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "select/left"));
  EXPECT_EQ(Shop().curShowId, 1025);
  EXPECT_EQ(GameFlowMgr::Instance().nowId, 1025);
  ASSERT_TRUE(world->StepUntil([&] { return StandingBall() == CloneName(1025); }, 60));
  // Browsing moves neither the selection nor the current ball.
  EXPECT_EQ(Record().curSphereId, 1025);
  EXPECT_TRUE(ShowsBorder(1025));
}

TEST_F(SelectBallPanelTest, OpeningScrollsToTheRowOfTheBallShown) {
  struct Case {
    // The expected bar value is 1 at the top of the grid and 0 at the bottom. 1003 and 1004 lie on
    // either side of the first row's end, so an error of one in the row sum shows here.
    int id;
    float bar;
  } cases[] = {{1003, 1.0f}, {1004, 0.901f}, {1025, 0.0f}};
  Record().hasSphereId = {1001, 1003, 1004, 1025};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Record().curSphereId = c.id;
    Open(UIName::SelectBallPanel);
    // The scroll position is read two frames after opening, which gives the grid time to settle.
    world->StepFrames(2);
    EXPECT_NEAR(Shop().scBar->value(), c.bar, 1e-4f);
    EXPECT_EQ(Shop().curShowId, c.id);
    // The scroll is set on opening, so the page has to be closed before the next case can open it
    // with another current ball.
    Ui().ClosePage(UIName::SelectBallPanel);
  }
}

TEST_F(SelectBallPanelTest, TheMouseWheelOverTheGridScrollsItBetweenItsEnds) {
  Open(UIName::SelectBallPanel);
  world->StepFrames(2);
  ASSERT_NEAR(Shop().scBar->value(), 1.0f, 1e-4f);  // the first row, for the first ball
  auto* scroll = world->Page(UIName::SelectBallPanel).GetComponentInChildren<engine::ui::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // The wheel acts on what lies under the pointer, so the middle of the scroll area is used.
  glm::vec2 over = scroll->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect().center();
  world->WheelAt(over, -2);  // towards the user: further down the grid
  float down = Shop().scBar->value();
  EXPECT_LT(down, 0.95f);
  // Far more notches than the grid is long: the bar must stop exactly at its end, and likewise at
  // the other end below.
  world->WheelAt(over, -100);
  EXPECT_NEAR(Shop().scBar->value(), 0.0f, 1e-4f);
  world->WheelAt(over, 100);
  EXPECT_NEAR(Shop().scBar->value(), 1.0f, 1e-4f);
}

TEST_F(SelectBallPanelTest, TheCloseButtonLeavesForTheMainMenuAndTheShowcaseReturns) {
  Open(UIName::SelectBallPanel);
  EXPECT_EQ(GameFlowMgr::Instance()._cameraCtrl->state(), GamePlayState::ChooseBall);
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "close"));
  EXPECT_FALSE(Ui().isOpen(UIName::SelectBallPanel));
  EXPECT_FALSE(UIState::IsSelectBallPanel);
  ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::MainPanel); }, 60));
  // The camera gets its own, longer wait of up to 300 frames, 5 s, because its state may return to
  // Ready well after the menu is open.
  ASSERT_TRUE(world->StepUntil(
      [&] { return GameFlowMgr::Instance()._cameraCtrl->state() == GamePlayState::Ready; }, 300));
}

}  // namespace
}  // namespace shop_test
