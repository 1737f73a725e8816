// The trial offer on the booted game, pressed through the canvas.
#include "game/ui/screens/trial_panel.h"

#include "game/actors/camera_ctrl.h"
#include "game/core/game_object_holder.h"
#include "game/data/shop_mgr.h"
#include "game/ui/photo_studio.h"
#include "shop_world.h"

namespace shop_test {
namespace {

class TrialPanelTest : public ShopWorldTest {
 protected:
  // The cast is unchecked, so the offer must have been opened once. The window stays loaded after
  // closing, which is why tests can still read trialcount then.
  TrialPanel& Trial() { return *static_cast<TrialPanel*>(Ui().Window(UIName::TrialPanel)); }
  PhotoStudio& Studio() { return *GameObjectHolder::Instance().photoStudio; }
  bool Shown(const char* path) { return world->Page(UIName::TrialPanel).FindPath(path)->activeSelf(); }
  // Gives an empty name while no ball stands, so a wait can keep polling while one ball is being
  // replaced by another.
  std::string StandingBall() {
    engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get();
    return ball ? ball->name() : "";
  }
  static std::string CloneName(int id) { return ShopMgr::instance().GetDataById(id)->Path() + "(Clone)"; }
  GamePlayState State() { return GameFlowMgr::Instance()._cameraCtrl->state(); }

  /// Opens the offer and waits for the studio's ball; returns its id.
  int OpenOffer() {
    Open(UIName::TrialPanel);
    // The outcome of this wait is not asserted; the first test checks the returned id against 0
    // instead.
    world->StepUntil(
        [&] { return Studio().curShowSphere.get() != nullptr && Studio().curShowSphere->activeSelf(); }, 60);
    return Studio().GetCurShowSphereId();
  }
  /// Try: the video plays, then the trial ball stands.
  void TryOffered(int id) {
    // Two waits in order: up to 400 frames for the video to end and close the offer, then up to 60
    // for the new ball to stand. Tests that look at the ball or the trial flags rely on both being
    // over.
    ASSERT_TRUE(world->Tap(UIName::TrialPanel, "trialBtn"));
    ASSERT_TRUE(world->StepUntil([&] { return !Ui().isOpen(UIName::TrialPanel); }, 400));
    ASSERT_TRUE(world->StepUntil([&] { return StandingBall() == CloneName(id); }, 60));
  }
};

TEST_F(TrialPanelTest, TryingAfterTheVideoLendsTheOfferedBall) {
  int offered = OpenOffer();
  ASSERT_NE(offered, 0);
  EXPECT_TRUE(Studio().gameObject().activeSelf());
  EXPECT_TRUE(Studio().isShow);
  EXPECT_TRUE(Shown("trialBtn"));
  EXPECT_TRUE(Shown("abandonBtn"));
  EXPECT_FALSE(Shown("goShop"));
  EXPECT_TRUE(Trial().r->texture()) << "the studio camera's picture";

  TryOffered(offered);
  EXPECT_TRUE(GameData::Instance().isTrial);
  // The loan lives in isTrial and curTrialId alone; the record's current ball stays 1001, which is
  // what a later decline falls back to.
  EXPECT_EQ(GameData::Instance().curTrialId, offered);
  EXPECT_EQ(Record().curSphereId, 1001) << "lent, not given";
  EXPECT_FALSE(Studio().gameObject().activeSelf());
  EXPECT_FALSE(GameFlowMgr::Instance().isShowTrial);
  EXPECT_EQ(Trial().trialcount, 1);
}

TEST_F(TrialPanelTest, DecliningStartsTheRunOrEndsTheRunningTrial) {
  OpenOffer();
  ASSERT_TRUE(world->Tap(UIName::TrialPanel, "abandonBtn"));
  EXPECT_FALSE(Ui().isOpen(UIName::TrialPanel));
  EXPECT_EQ(State(), GamePlayState::Playing);
  EXPECT_EQ(Trial().trialcount, 0) << "a decline leaves the count as it was";

  // During a trial the close button gives the own ball back.
  GameFlowMgr::Instance().Ready();
  int offered = OpenOffer();
  TryOffered(offered);
  ASSERT_EQ(Trial().trialcount, 1);
  Trial().trialcount = 0;  // an even count offers a new ball again
  OpenOffer();
  // Here the close button acts as the decline. The flag drops at once, but the own ball 1001 needs
  // some frames to stand again, hence the wait.
  ASSERT_TRUE(world->Tap(UIName::TrialPanel, "bg/close"));
  EXPECT_FALSE(GameData::Instance().isTrial);
  ASSERT_TRUE(world->StepUntil([&] { return StandingBall() == CloneName(1001); }, 60));
}

TEST_F(TrialPanelTest, DuringATrialTheOfferAlternatesAndItsShopButtonOpensTheShopOnTheTrialBall) {
  int offered = OpenOffer();
  TryOffered(offered);
  // trialcount 1: the offer keeps the ball being tried and points to the shop.
  Open(UIName::TrialPanel);
  // The parity of trialcount picks the buttons: at 0 the offer shows try and decline, at 1 only
  // the way to the shop.
  EXPECT_FALSE(Shown("trialBtn"));
  EXPECT_FALSE(Shown("abandonBtn"));
  EXPECT_TRUE(Shown("goShop"));
  EXPECT_EQ(Studio().GetCurShowSphereId(), offered);

  ASSERT_TRUE(world->Tap(UIName::TrialPanel, "goShop"));
  EXPECT_FALSE(Ui().isOpen(UIName::TrialPanel));
  EXPECT_FALSE(Ui().isOpen(UIName::MainPanel));
  ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::SelectBallPanel); }, 120));
  EXPECT_EQ(Shop().curShowId, offered);
  EXPECT_EQ(GameFlowMgr::Instance().nowId, offered);
  EXPECT_FALSE(GameData::Instance().isTrial) << "cleared once the showcase started from the trial ball";
  EXPECT_FALSE(GameData::Instance().isSelectGet);
  // Going to the shop counts as well, taking trialcount from 1 to 2, so the count is even again.
  EXPECT_EQ(Trial().trialcount, 2);
}

}  // namespace
}  // namespace shop_test
