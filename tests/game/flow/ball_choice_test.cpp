// The ball swaps of the shop's showcase and of the trial, on the booted game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "flow_world.h"
#include "game/actors/ball.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/ui_event.h"
#include "game/data/shop_mgr.h"

namespace flow_test {
namespace {

class BallChoiceTest : public FlowTest {
 protected:
  BallChoiceTest() { world->Frame(); }

  static std::string CloneName(int id) { return ShopMgr::instance().GetDataById(id)->Path() + "(Clone)"; }
  /// The balls standing in the scene (the preview studio's copies are not in play).
  std::vector<::Ball*> BallsInPlay() {
    std::vector<::Ball*> out;
    for (::Ball* b : world->scene().FindObjectsOfType<::Ball>())
      if (b->enabled()) out.push_back(b);
    return out;
  }
  bool SawState(GamePlayState s) { return std::find(States().begin(), States().end(), s) != States().end(); }
  CameraCtrl& Cam() { return *world->scene().Find("CameraHolder")->GetComponent<CameraCtrl>(); }
  /// Frames until the flow holds a ball again.
  void Settle() {
    ASSERT_TRUE(world->StepUntil([&] { return Flow()._playerBall.get() != nullptr; }, 120));
    world->StepFrames(3);
  }
  /// Exactly one ball stands, it is `id`'s, and the flow and the camera both hold it.
  void ExpectStanding(int id) {
    std::vector<::Ball*> balls = BallsInPlay();
    ASSERT_EQ(balls.size(), 1u);
    engine::GameObject& ball = balls[0]->gameObject();
    EXPECT_EQ(ball.name(), CloneName(id));
    EXPECT_EQ(Flow()._playerBall.get(), &ball);
    EXPECT_EQ(Cam()._playerBall, balls[0]);
    EXPECT_EQ(Cam()._ball, ball.GetComponent<engine::Rigidbody>());
  }
};

TEST_F(BallChoiceTest, BetweenTheOldBallsEndAndTheNewOnesLoadTheCameraHoldsNoBall) {
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  EventCenter::Broadcast(UIEvent::SelectPanelRight, 1005);  // a template not loaded yet
  EXPECT_FALSE(Cam()._ball);
  EXPECT_FALSE(Cam()._playerBall);
  EXPECT_FALSE(Cam().ballRotationFix);
  world->StepFrames(2);  // the camera's frames in the window reach no freed body
  Settle();
  ExpectStanding(1005);
  EXPECT_TRUE(Cam().ballRotationFix);
}

TEST_F(BallChoiceTest, OfTwoSwapsInFlightOnlyTheLastRequestedStands) {
  // Two templates still loading, and a slow load followed by one already cached (the boot's own).
  struct Case {
    int first, second;
  } cases[] = {{1005, 1007}, {1009, 1001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    EventCenter::Broadcast(UIEvent::SelectPanelRight, c.first);
    EventCenter::Broadcast(UIEvent::SelectPanelRight, c.second);
    Settle();
    world->StepFrames(10);  // both loads long done
    ExpectStanding(c.second);
    EXPECT_EQ(Flow().nowId, c.second);
  }
}

TEST_F(BallChoiceTest, ANewBallStandsHalfAUnitAboveTheBornPointAndTheCameraStays) {
  glm::vec3 rig = Cam().transform().position();
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  EventCenter::Broadcast(UIEvent::SelectPanelLeft, 1001);  // cached: made within the call
  ASSERT_NE(Flow()._playerBall.get(), nullptr);
  ExpectNear(BallPosition(), Level(1).bornPosition + glm::vec3(0, 0.5f, 0));
  EXPECT_FLOAT_EQ(Ball().GetComponent<engine::Rigidbody>()->mass(), 5.0f);
  ExpectNear(Cam().transform().position(), rig);
}

TEST_F(BallChoiceTest, LeavingTheShopSwapsBackOnlyWhenTheShowcaseMovedOn) {
  // Open and leave: the same ball object, no swap.
  engine::GameObject* original = Flow()._playerBall.get();
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  EXPECT_EQ(Flow().nowId, 1001);
  EXPECT_EQ(Cam().state(), GamePlayState::ChooseBall);
  EventCenter::Broadcast(UIEvent::SelectRuturn);
  world->StepFrames(5);
  EXPECT_EQ(Flow()._playerBall.get(), original);
  EXPECT_TRUE(SawState(GamePlayState::ResetCam));

  // Browse away and back: the last browse restored the own ball, leaving keeps that one.
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  EventCenter::Broadcast(UIEvent::SelectPanelRight, 1002);
  Settle();
  EventCenter::Broadcast(UIEvent::SelectPanelLeft, 1001);
  Settle();
  engine::GameObject* back = Flow()._playerBall.get();
  EventCenter::Broadcast(UIEvent::SelectRuturn);
  world->StepFrames(5);
  EXPECT_EQ(Flow()._playerBall.get(), back);
  ExpectStanding(1001);
}

TEST_F(BallChoiceTest, ATrialSwapsInItsBallWhichLeavingTheShopRestoresAndAbandoningGivesBack) {
  EventCenter::Broadcast(UIEvent::TrialSphere, 1003);
  Settle();
  ExpectStanding(1003);
  EXPECT_TRUE(GameData::Instance().isTrial);
  EXPECT_EQ(GameData::Instance().curTrialId, 1003);
  EXPECT_TRUE(SawState(GamePlayState::ResetCam));

  // The shop during a trial: browsing shows others, leaving brings the trial ball back.
  EventCenter::Broadcast(UIEvent::IntoSelectPanel);
  EXPECT_EQ(Flow().nowId, 1003);
  EventCenter::Broadcast(UIEvent::SelectPanelRight, 1004);
  Settle();
  ExpectStanding(1004);
  EventCenter::Broadcast(UIEvent::SelectRuturn);
  Settle();
  ExpectStanding(1003);

  // The trial offer's abandon clears the flag first, then asks for the own ball.
  GameData::Instance().isTrial = false;
  States().clear();
  EventCenter::Broadcast(GameEvents::AmendSphere);
  Settle();
  ExpectStanding(1001);
  // The camera, already behind the ball, answers with Ready on its next frame.
  ASSERT_FALSE(States().empty());
  EXPECT_EQ(States().front(), GamePlayState::ResetCam);
}

TEST_F(BallChoiceTest, ATrialOfTheStandingBallStillMakesItAnew) {
  engine::Ref<engine::GameObject> before = Flow()._playerBall;
  EventCenter::Broadcast(UIEvent::TrialSphere, 1001);
  EXPECT_FALSE(before) << "the old ball is destroyed at once";
  Settle();
  ExpectStanding(1001);
  EXPECT_TRUE(GameData::Instance().isTrial);
}

TEST_F(BallChoiceTest, AFailedLoadLeavesNoBallAndNoTrial) {
  EventCenter::Broadcast(UIEvent::TrialSphere, 999);
  world->StepFrames(5);
  EXPECT_TRUE(BallsInPlay().empty());
  EXPECT_FALSE(GameData::Instance().isTrial);
  bool reported = false;
  for (const std::string& line : world->log().lines())
    reported = reported || line.find("no Shop row for ball 999") != std::string::npos;
  EXPECT_TRUE(reported);
  EventCenter::Broadcast(UIEvent::SelectPanelRight, 1002);
  Settle();
  ExpectStanding(1002);
}

}  // namespace
}  // namespace flow_test
