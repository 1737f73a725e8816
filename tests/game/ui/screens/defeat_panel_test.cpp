// The defeat screen's two ways on, pressed through the canvas on the booted game.
#include "game/ui/screens/defeat_panel.h"

#include "game/actors/camera_ctrl.h"
#include "hud_world.h"

namespace hud_test {
namespace {

/// Lost every life and sits on the defeat screen.
class DefeatPanelTest : public HudTest {
 protected:
  explicit DefeatPanelTest(testing_support::GameWorldOptions options = {}) : HudTest(options) {
    Record().hpSphere = 0;
    Show(UIName::GameRunningPanel);
    world->StepUntil([] { return Ui().isOpen(UIName::DeFeatPanel); });
  }
};

GamePlayState State() { return GameFlowMgr::Instance()._cameraCtrl->state(); }

class DefeatPanelVideoTest : public DefeatPanelTest {
 protected:
  DefeatPanelVideoTest() : DefeatPanelTest({.offlineAds = true}) {}
};

TEST_F(DefeatPanelTest, RestartsTheLevelWithOneLife) {
  ASSERT_TRUE(Ui().isOpen(UIName::DeFeatPanel));
  std::size_t mark = Mark();
  ASSERT_TRUE(world->Tap(UIName::DeFeatPanel, "rest"));
  EXPECT_EQ(Record().hpSphere, 1);
  EXPECT_EQ(Icons(), "oxxxx");
  EXPECT_FALSE(Ui().isOpen(UIName::DeFeatPanel));
  EXPECT_TRUE(Ui().isOpen(UIName::GameRunningPanel));
  EXPECT_EQ(State(), GamePlayState::Playing);
  // The level restart and the revive each begin the run, and each time the menu hands over to
  // the HUD; no other page opens.
  EXPECT_EQ(OpenedSince(mark), (std::vector<std::string>{"GameRunningPanel", "GameRunningPanel"}));
}

TEST_F(DefeatPanelVideoTest, ContinuesWithFiveLivesOnceTheVideoIsWatched) {
  ASSERT_TRUE(Ui().isOpen(UIName::DeFeatPanel));
  ASSERT_TRUE(world->Tap(UIName::DeFeatPanel, "addHpMax"));
  // The reward comes only with the end of the video.
  world->StepFrames(30);
  EXPECT_EQ(Record().hpSphere, 0);
  EXPECT_TRUE(Ui().isOpen(UIName::DeFeatPanel));
  ASSERT_TRUE(world->StepUntil([] { return Record().hpSphere == 5; }, 400));
  EXPECT_EQ(Icons(), "ooooo");
  EXPECT_FALSE(Ui().isOpen(UIName::DeFeatPanel));
  EXPECT_TRUE(Ui().isOpen(UIName::GameRunningPanel));
  EXPECT_EQ(State(), GamePlayState::Playing);
}

}  // namespace
}  // namespace hud_test
