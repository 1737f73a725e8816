// A scripted session on the booted game: the shop, a purchase, a run with the new ball, and the
// record the game saves.
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/actors/ball.h"
#include "game/actors/camera_ctrl.h"
#include "game/ui/game_main.h"
#include "shop_world.h"

namespace shop_test {
namespace {

using ShopSessionTest = ShopWorldTest;

TEST_F(ShopSessionTest, ABallBoughtWithCoinsIsPlayedAndSavedAsOwnedAndCurrent) {
  Record().coin = 800;
  // The main menu's shop button, when the menu has it; otherwise the page by its key.
  engine::GameObject& menu = world->Page(UIName::MainPanel);
  if (!(menu.FindPath("mainOther/selectBall") && world->Tap(UIName::MainPanel, "mainOther/selectBall")))
    Ui().OpenPage(UIName::SelectBallPanel);
  ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::SelectBallPanel); }, 120));
  world->Frame();

  ASSERT_TRUE(TapCell(1002));
  world->StepFrames(35);
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "combg/comfirm/comBtn"));
  world->StepFrames(90);
  EXPECT_EQ(Shop().coinText->text(), "300");
  ASSERT_TRUE(world->Tap(UIName::SelectBallPanel, "close"));
  CameraCtrl& cam = *GameFlowMgr::Instance()._cameraCtrl;
  ASSERT_TRUE(world->StepUntil([&] { return cam.state() == GamePlayState::Ready; }, 300));

  // The starting tap brings the trial offer first; declining it starts the run.
  Open(UIName::TrialPanel);
  ASSERT_TRUE(world->Tap(UIName::TrialPanel, "abandonBtn"));
  ASSERT_EQ(cam.state(), GamePlayState::Playing);
  engine::GameObject& ball = *GameFlowMgr::Instance()._playerBall.get();
  EXPECT_EQ(ball.name(), "Ball_Lime(Clone)");
  EXPECT_EQ(cam._playerBall, ball.GetComponent<Ball>());

  // The run ends in a fall beside the course: a life lost, back to the menu.
  int lives = Record().hpSphere;
  glm::vec3 below{300, GameFlowMgr::Instance().deadPoint.y - 1, 0};
  ball.transform().SetPosition(below);
  auto* body = ball.GetComponent<engine::Rigidbody>();
  body->SetPosition(below);
  body->SetVelocity({0, -5, 0});
  ASSERT_TRUE(world->StepUntil([&] { return Record().hpSphere == lives - 1; }, 10));
  ASSERT_TRUE(world->StepUntil([&] { return Ui().isOpen(UIName::MainPanel); }, 60));

  // The app goes to the background: the game saves, and the file holds the ball.
  world->scene().Find("ui_logic")->GetComponent<GameMain>()->OnApplicationPause(true);
  GameDataStruct saved = GameData::Instance().Load();
  EXPECT_EQ(saved.curSphereId, 1002);
  EXPECT_NE(std::find(saved.hasSphereId.begin(), saved.hasSphereId.end(), 1002), saved.hasSphereId.end());
  EXPECT_EQ(saved.coin, 300);
}

}  // namespace
}  // namespace shop_test
