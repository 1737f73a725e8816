#include "game/ui/screens/gift_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/game_events.h"
#include "game/flow/game_flow_mgr.h"
#include "reward_world.h"

namespace {

using reward_test::RewardWorld;
using reward_test::Shown;

class GiftPanelTest : public testing::Test {
 protected:
  GiftPanel& Show() { return game.Open<GiftPanel>(UIName::GiftPanel); }
  /// Shows the jar and lets its fill run out.
  GiftPanel& ShowAndFill() {
    GiftPanel& jar = Show();
    // The fill is still under way at 0.5 s and done by 1.1 s, so the buttons can be tapped after
    // this step.
    game.StepSeconds(1.1f);
    return jar;
  }
  // A failed ASSERT leaves only this helper, and the calling test carries on.
  void Next() {
    ASSERT_TRUE(game.Tap(UIName::GiftPanel, "node/next"));
    ASSERT_FALSE(game.IsOpen(UIName::GiftPanel));
  }
  static std::string Percent(GiftPanel& jar) { return jar.giftValueText->text(); }
  // Both parts are needed: below a full jar node shows with giftopen hidden.
  static bool OffersOpen(GiftPanel& jar) { return Shown(jar.node) && Shown(&jar.giftopen->gameObject()); }

  RewardWorld game;
};

TEST_F(GiftPanelTest, EachShowingFillsAFifthAndTheFifthOffersTheOpening) {
  GiftPanel& jar = Show();
  EXPECT_FALSE(Shown(jar.node));
  game.StepSeconds(0.5f);
  // The record itself climbs during the fill, so a value read midway lies between 0 and 0.2.
  float halfway = game.record().giftValue;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 0.2f);
  EXPECT_NEAR(jar.giftImage->fillAmount(), halfway, 0.01f);  // shown as of the last frame
  game.StepSeconds(0.6f);
  EXPECT_EQ(Percent(jar), "20%");
  EXPECT_FLOAT_EQ(jar.giftImage->fillAmount(), 0.2f);
  EXPECT_TRUE(Shown(jar.node));
  EXPECT_FALSE(Shown(&jar.giftopen->gameObject()));
  Next();
  EXPECT_TRUE(game.IsOpen(UIName::MainPanel));

  for (const char* percent : {"40%", "60%", "80%"}) {
    ShowAndFill();
    EXPECT_EQ(Percent(jar), percent);
    EXPECT_FALSE(OffersOpen(jar));
    Next();
  }
  ShowAndFill();
  EXPECT_EQ(Percent(jar), "100%");
  EXPECT_TRUE(OffersOpen(jar));

  // Left unopened, the full jar starts again from empty.
  Next();
  // The full jar drops from 1 to 0 at this showing and then gains its usual fifth.
  ShowAndFill();
  EXPECT_EQ(Percent(jar), "20%");
}

struct SpeedUpCase {
  float before;       // the fill when the jar is shown
  std::string after;  // once the video's half has run in
  bool offersOpen;    // else the page closes itself 1.5 s later
};

// GoogleTest finds this by its name and argument type and uses it to print the case in readable
// form.
void PrintTo(const SpeedUpCase& c, std::ostream* os) { *os << c.before << " -> " << c.after; }

class GiftSpeedUpTest : public GiftPanelTest, public testing::WithParamInterface<SpeedUpCase> {};

TEST_P(GiftSpeedUpTest, AVideoAddsHalfAJar) {
  const SpeedUpCase& c = GetParam();
  game.record().giftValue = c.before;
  GiftPanel& jar = ShowAndFill();
  ASSERT_TRUE(game.Tap(UIName::GiftPanel, "node/double"));
  // The buttons hide when the video's half starts to run in, so the times below are counted from
  // this moment.
  ASSERT_TRUE(game.StepUntil([&] { return !Shown(jar.node); }, 300));  // the video granted
  game.StepSeconds(1.05f);
  EXPECT_EQ(Percent(jar), c.after);
  if (c.offersOpen) {
    EXPECT_TRUE(OffersOpen(jar));
    // Twice the closing delay passes, to show that a full jar stays open for the player to choose.
    game.StepSeconds(3);
    EXPECT_TRUE(game.IsOpen(UIName::GiftPanel));
    return;
  }
  EXPECT_FALSE(Shown(jar.node));
  // The page is still open 2.35 s after the grant and closed by 2.65 s, which brackets a fill of
  // about one second plus the 1.5 s delay.
  game.StepSeconds(1.3f);
  EXPECT_TRUE(game.IsOpen(UIName::GiftPanel));
  game.StepSeconds(0.3f);
  EXPECT_FALSE(game.IsOpen(UIName::GiftPanel));
  EXPECT_TRUE(game.IsOpen(UIName::MainPanel));
}

INSTANTIATE_TEST_SUITE_P(Fills, GiftSpeedUpTest,
                         testing::Values(SpeedUpCase{0.0f, "70%", false}, SpeedUpCase{0.4f, "100%", true}));

TEST_F(GiftPanelTest, TheFifthOpeningPaysItsAwardAndOneJYBFromTheBar) {
  GameDataStruct& data = game.record();
  data.giftValue = 0.8f;
  // Openings are stored in fifths, so this one brings the count to 5/5, which pays one JYB and
  // starts the bar again from 0.
  data.giftOpenCount = 0.8f;  // four openings before
  data.key = 1;
  GiftPanel& jar = ShowAndFill();
  EXPECT_EQ(jar.JYBScheduleText->text(), "<color=#00AEFF>4</color>/5");
  ASSERT_TRUE(OffersOpen(jar));

  ASSERT_TRUE(game.Tap(UIName::GiftPanel, "node/open"));
  // The jar's picture vanishing marks the moment of the award, and curAward is set by then.
  ASSERT_TRUE(game.StepUntil([&] { return !Shown(&jar.giftImage->gameObject()); }, 300));
  EXPECT_FALSE(Shown(jar.node));
  EXPECT_FALSE(Shown(jar.giftbg));
  ASSERT_NE(jar.curAward, nullptr);
  EXPECT_TRUE(Shown(jar.curAward));

  // Whatever the draw, what shows is what was paid.
  int jybFromAward = 0;
  if (jar.curAward == jar.awardCoin) {
    ASSERT_EQ(game.payouts.coins.size(), 1u);
    int coins = game.payouts.coins[0].first;
    EXPECT_TRUE(coins == 200 || coins == 300 || coins == 500) << coins;
    EXPECT_EQ(jar.giftAwardCoinText->text(), "×" + std::to_string(coins));
  } else if (jar.curAward == jar.awardKey) {
    EXPECT_EQ(data.key, 2);
    EXPECT_EQ(game.payouts.keys.back(), 2);
    EXPECT_EQ(jar.giftAwardKeyText->text(), "×1");
  } else {
    ASSERT_EQ(jar.curAward, jar.awardJYB);
    jybFromAward = 1;
    EXPECT_EQ(jar.giftAwardJYBText->text(), "×1");
  }

  // The full bar shows only for a while before it empties, so 5/5 has to be caught before waiting
  // for 0/5. The tip appears with the second step, not the first.
  ASSERT_TRUE(game.StepUntil([&] { return jar.JYBScheduleText->text() == "<color=#00AEFF>5</color>/5"; }));
  EXPECT_FALSE(Shown(&jar.JYBTips->gameObject()));
  ASSERT_TRUE(game.StepUntil([&] { return jar.JYBScheduleText->text() == "<color=#00AEFF>0</color>/5"; }));
  EXPECT_EQ(data.JYB, 1 + jybFromAward);
  EXPECT_FLOAT_EQ(data.giftOpenCount, 0);
  EXPECT_FLOAT_EQ(jar.JYBSlider->fillAmount(), 0);
  EXPECT_TRUE(Shown(&jar.JYBTips->gameObject()));
  EXPECT_EQ(jar.JYBTips->text(), "获得1个金元宝!");

  // 2.5 s after the award: the jar is back in place and the main menu takes over.
  ASSERT_TRUE(game.StepUntil([&] { return !game.IsOpen(UIName::GiftPanel); }, 200));
  EXPECT_FALSE(Shown(jar.curAward));
  EXPECT_TRUE(jar.giftbg->activeSelf());
  EXPECT_TRUE(jar.giftImage->gameObject().activeSelf());
  EXPECT_FALSE(jar.JYBTips->gameObject().activeSelf());
  EXPECT_TRUE(game.IsOpen(UIName::MainPanel));
  EXPECT_FLOAT_EQ(data.giftValue, 1);  // emptied by the next showing
  ShowAndFill();
  EXPECT_EQ(Percent(jar), "20%");
}

// Closing the video before its end grants nothing: the offers stay up, no coins are paid and the
// opening is not counted.
TEST_F(GiftPanelTest, WithoutAWatchedVideoTheJarStaysShut) {
  game.record().giftValue = 0.8f;
  GiftPanel& jar = ShowAndFill();
  ASSERT_TRUE(game.Tap(UIName::GiftPanel, "node/open"));
  game.StepSeconds(1);
  ASSERT_TRUE(game.Tap(*game.scene().Find("UIManager/2000/OfflineVideo(Clone)/Backdrop/close")));
  // A long wait, so that an award arriving late would be noticed.
  game.StepSeconds(4);
  EXPECT_TRUE(OffersOpen(jar));
  EXPECT_TRUE(Shown(&jar.giftImage->gameObject()));
  EXPECT_TRUE(game.payouts.coins.empty());
  EXPECT_FLOAT_EQ(game.record().giftOpenCount, 0);
}

// The press on Continue ends the pass chain and puts the ball back on its pad in the same frame;
// it was a press on the interface, so it neither starts the run nor offers the trial ball.
TEST_F(GiftPanelTest, ThePressOnContinueIsNotAlsoTheStartingTap) {
  CameraCtrl& camera = *GameFlowMgr::Instance()._cameraCtrl.get();
  ASSERT_TRUE(CameraCtrl::HasTrialCandidates());
  const bool tipTrail = CameraCtrl::isTipTrail;
  CameraCtrl::isTipTrail = false;
  GameFlowMgr::Instance().isShowTrial = true;
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Win);  // as after the gate
  ShowAndFill();
  Next();
  EXPECT_EQ(camera.state(), GamePlayState::Ready);
  game.StepFrames(3);
  EXPECT_EQ(camera.state(), GamePlayState::Ready);
  EXPECT_FALSE(game.IsOpen(UIName::TrialPanel));
  EXPECT_FALSE(CameraCtrl::isTipTrail);
  CameraCtrl::isTipTrail = tipTrail;
}

}  // namespace
