/*
 * Checks the pause on a booted game by sending keys, taps and application notifications and then
 * reading the page, the hold flag, the time scale and the state of the run. The fixture starts a
 * run and waits for pages, since a page may open some frames after it is asked for. One page
 * serves two purposes: over a run it holds the game, and on the menu it asks whether to quit and
 * holds nothing. The last test stands outside the fixture because it needs a world with offline
 * videos.
 */
#include "game/ui/screens/pause_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tasks/routine.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/camera_ctrl.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/game_main.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace {

using engine::Key;
using testing_support::GameWorld;

// Sets the flag once the delay has run out. The routine keeps a bare pointer, so the flag must
// outlive it; the caller's local does, as long as the routine is not resumed after the test body
// ends.
engine::Routine SetAfter(double seconds, bool* flag) {
  co_yield engine::Delay(seconds);
  *flag = true;
}

// The accessors fetch the singletons' current objects at each call, so they need the booted world
// below and no test keeps a ball or camera from an earlier one.
class PauseTest : public ::testing::Test {
 protected:
  static UIManager& Ui() { return UIManager::Instance(); }
  static GameFlowMgr& Flow() { return GameFlowMgr::Instance(); }
  static engine::Rigidbody& Ball() { return *Flow()._playerBall->GetComponent<engine::Rigidbody>(); }
  static GamePlayState State() { return Flow()._cameraCtrl->state(); }
  // Both halves are needed: the quit question opens the same page without holding the game, so an
  // open page alone does not mean a pause.
  bool Paused() const { return Ui().isOpen(UIName::PausePanel) && PausePanel::IsHolding(); }

  // Waits for the HUD before asking whether a run is on. A failed ASSERT in this helper leaves the
  // helper, not the test that called it.
  void StartRun() {
    Flow().BeginGame(false);
    ASSERT_TRUE(world.StepUntil([] { return Ui().isOpen(UIName::GameRunningPanel); }));
    ASSERT_TRUE(GameMain::InRun());
  }
  // The key is pressed once and frames are then run until the page is open, so a test that needs
  // exact values must read them after this returns.
  void PressUntilOpen(Key key, UIName page) {
    world.PressKey(key);
    ASSERT_TRUE(world.StepUntil([page] { return Ui().isOpen(page); }));
  }

  GameWorld world;
};

TEST_F(PauseTest, EscapeHoldsPhysicsTweensAndTimersStillAndResumeGoesOnFromThere) {
  StartRun();
  Ball().SetVelocity({0.0f, 0.0f, 4.0f});
  world.StepFrames(10);
  // An object with a one-second tween and a half-second timer: after 15 frames of 1/60 s, 0.25 s
  // have gone, leaving 0.75 s and 0.25 s to run.
  engine::GameObject& mover = world.scene().CreateObject("mover");
  world.scene().service<engine::TweenManager>()->MoveX(mover.transform(), 10.0f, 1.0f);
  bool timerFired = false;
  engine::StartRoutine(mover, SetAfter(0.5, &timerFired));
  world.StepFrames(15);  // a quarter of the way

  PressUntilOpen(Key::Escape, UIName::PausePanel);
  ASSERT_TRUE(Paused());
  EXPECT_TRUE(world.Shows(UIName::PausePanel, "pause/resume"));
  EXPECT_FALSE(world.Shows(UIName::PausePanel, "quit"));
  // Taken once the pause holds, since the frames between the key press and the open page may still
  // have moved things.
  const glm::vec3 ballAt = Ball().position(), ballSpeed = Ball().velocity();
  const float moverAt = mover.transform().position().x;
  const double gameTime = world.scene().time().time;
  // A drag across the overlay while paused must not push the ball once it goes on.
  world.Drag({270, 200}, {270, 700}, 20);
  // Two seconds is longer than what is left of either the tween or the timer, so one that kept
  // running would have finished and shown it.
  world.StepSeconds(2.0f);
  // Exact equality on purpose: a held game takes no step at all, so there is no rounding to allow
  // for.
  EXPECT_EQ(Ball().position(), ballAt);
  EXPECT_EQ(mover.transform().position().x, moverAt);
  EXPECT_EQ(world.scene().time().time, gameTime);
  EXPECT_FALSE(timerFired);
  EXPECT_EQ(State(), GamePlayState::Playing);

  ASSERT_TRUE(world.Tap(UIName::PausePanel, "pause/resume"));
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));
  EXPECT_FALSE(PausePanel::IsHolding());
  world.StepFrames(1);
  // Nothing piled up for it in the pause: it rolls on as it was rolling.
  EXPECT_LT(glm::distance(Ball().velocity(), ballSpeed), 0.5f);
  EXPECT_GT(Ball().position().z, ballAt.z);
  EXPECT_LT(glm::distance(Ball().position(), ballAt), 0.2f);  // on from where it was
  EXPECT_GT(mover.transform().position().x, moverAt);
  // With the frame above this makes about 0.32 s since the resume: past the timer's 0.25 s, yet
  // short of the tween's 0.75 s, so the mover must still be below 10.
  world.StepSeconds(0.3f);
  EXPECT_TRUE(timerFired);  // 0.25 s were left when the pause began
  EXPECT_LT(mover.transform().position().x, 10.0f);
}

// The second P must close the page within its own frame and give the time scale back. The loop
// then runs the same checks for lost focus and for minimising.
TEST_F(PauseTest, PTogglesThePauseAndFocusLossOrMinimisingPauseARunAndSave) {
  StartRun();
  PressUntilOpen(Key::P, UIName::PausePanel);
  EXPECT_TRUE(Paused());
  world.PressKey(Key::P);
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));
  EXPECT_EQ(world.scene().time().timeScale, 1.0f);

  const auto record = GameData::RecordPath();
  for (bool focusLoss : {true, false}) {
    // Removing the record first means that a file found afterwards was written by this
    // notification and not by an earlier save.
    std::filesystem::remove(record);
    if (focusLoss)
      world.scene().NotifyApplicationFocus(false);
    else
      world.scene().NotifyApplicationPause(true);
    // Looked for before any frame is run: the save has to happen inside the notification itself,
    // while the page may take some frames to open.
    EXPECT_TRUE(std::filesystem::exists(record)) << focusLoss;
    ASSERT_TRUE(world.StepUntil([] { return Ui().isOpen(UIName::PausePanel); })) << focusLoss;
    EXPECT_TRUE(Paused());
    // Coming back leaves the pause for the player to end.
    if (focusLoss)
      world.scene().NotifyApplicationFocus(true);
    else
      world.scene().NotifyApplicationPause(false);
    world.StepFrames(5);
    EXPECT_TRUE(Paused());
    // Ends the pause so that the second pass starts from a running game again.
    world.PressKey(Key::Escape);
    EXPECT_FALSE(Paused());
  }
}

// The same triggers as in a run, sent while the state is still Ready. Ten frames give a page that
// opens late the time to show up.
TEST_F(PauseTest, OutsideARunNothingPausesAndTheMenuKeepsRunningAsBefore) {
  ASSERT_EQ(State(), GamePlayState::Ready);
  world.PressKey(Key::P);
  world.scene().NotifyApplicationFocus(false);
  world.StepFrames(10);
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));
  EXPECT_EQ(world.scene().time().timeScale, 1.0f);
}

TEST_F(PauseTest, BackToTheMenuPutsTheBallOnItsPadWithTheLivesItHad) {
  StartRun();
  const int lives = GameData::Instance().data.hpSphere;
  // The ball is set rolling so that the zero velocity at the end can come only from its being put
  // back.
  Ball().SetVelocity({0.0f, 0.0f, 6.0f});
  world.StepFrames(30);
  PressUntilOpen(Key::Escape, UIName::PausePanel);
  ASSERT_TRUE(world.Tap(UIName::PausePanel, "pause/menu"));
  ASSERT_TRUE(world.StepUntil([] { return Ui().isOpen(UIName::MainPanel); }));
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));
  EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));
  EXPECT_EQ(State(), GamePlayState::Ready);
  // Leaving through the menu button must release the hold as resuming does, or the menu would
  // stand still.
  EXPECT_EQ(world.scene().time().timeScale, 1.0f);
  EXPECT_EQ(GameData::Instance().data.hpSphere, lives);
  EXPECT_EQ(Ball().velocity(), glm::vec3(0.0f));
}

TEST_F(PauseTest, SettingsOpenOverThePauseAndEscapeClosesThemFirst) {
  StartRun();
  PressUntilOpen(Key::Escape, UIName::PausePanel);
  ASSERT_TRUE(world.Tap(UIName::PausePanel, "pause/settings"));
  ASSERT_TRUE(world.StepUntil([] { return Ui().isOpen(UIName::SetPanel); }));
  // Two dialogs are open here, and one Escape closes one of them: the settings go first and the
  // game stays held, then the next press ends the pause.
  world.PressKey(Key::Escape);
  EXPECT_FALSE(Ui().isOpen(UIName::SetPanel));
  EXPECT_TRUE(Paused());
  world.PressKey(Key::Escape);
  EXPECT_FALSE(Paused());
}

TEST_F(PauseTest, OnTheMenuEscapeClosesTheTopDialogThenAsksToQuit) {
  Ui().OpenPage(UIName::SetPanel);
  ASSERT_TRUE(world.StepUntil([] { return Ui().isOpen(UIName::SetPanel); }));
  world.PressKey(Key::Escape);
  EXPECT_FALSE(Ui().isOpen(UIName::SetPanel));
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));

  // With no dialog left to close, the same key brings up the quit question, with the pause's own
  // buttons hidden and game time running on.
  PressUntilOpen(Key::Escape, UIName::PausePanel);
  EXPECT_TRUE(world.Shows(UIName::PausePanel, "quit/yes"));
  EXPECT_FALSE(world.Shows(UIName::PausePanel, "pause"));
  EXPECT_FALSE(PausePanel::IsHolding());
  world.PressKey(Key::Escape);  // stays
  EXPECT_FALSE(Ui().isOpen(UIName::PausePanel));
  EXPECT_FALSE(world.scene().quitRequested());

  // Asked again after being dismissed, so the quit request can come from the yes button alone.
  PressUntilOpen(Key::Escape, UIName::PausePanel);
  ASSERT_TRUE(world.Tap(UIName::PausePanel, "quit/yes"));
  EXPECT_TRUE(world.scene().quitRequested());
}

}  // namespace

namespace {

TEST(PauseVideoTest, EscapeOverARewardVideoClosesItUnpaidRatherThanPausing) {
  GameWorld world({.offlineAds = true});
  GameFlowMgr::Instance().BeginGame(false);
  ASSERT_TRUE(world.StepUntil([] { return UIManager::Instance().isOpen(UIName::GameRunningPanel); }));
  // Noted before the skip is asked for, to tell a ball that was carried ahead from one that merely
  // rolled on.
  const glm::vec3 ballAt = GameFlowMgr::Instance()._playerBall->transform().position();
  ASSERT_TRUE(world.Tap(UIName::GameRunningPanel, "jump"));  // the skip costs a video
  ASSERT_FALSE(GameMain::InRun());                           // the countdown is over the run
  world.PressKey(engine::Key::Escape);
  world.StepSeconds(4.0f);  // past the countdown: nothing is granted
  EXPECT_FALSE(UIManager::Instance().isOpen(UIName::PausePanel));
  EXPECT_TRUE(GameMain::InRun());
  // A bound and not an equality, because the run goes on once the video is closed and the ball may
  // roll meanwhile.
  EXPECT_LT(glm::distance(GameFlowMgr::Instance()._playerBall->transform().position(), ballAt), 5.0f);
}

}  // namespace
