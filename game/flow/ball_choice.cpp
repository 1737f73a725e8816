// The ball swaps of the shop's showcase and of the trial: the ball standing on the start platform
// is destroyed and a new one made in its place.
#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_loader.h"
#include "game/core/game_play_state.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"

namespace {

int BallInUse() {
  GameData& data = GameData::Instance();
  return data.isTrial ? data.curTrialId : data.data.curSphereId;
}

CameraCtrl* CameraOf(engine::Scene& scene) {
  engine::GameObject* rig = scene.Find("CameraHolder");
  return rig ? rig->GetComponent<CameraCtrl>() : nullptr;
}

}  // namespace

engine::Task<engine::GameObject*> GameFlowMgr::ChangePlayer(int id) {
  LevelData& level = LevelLoadMgr::Instance().GetCurrentLevel();
  PrefabRef asset = co_await GameLoader::Instance().LoadBall(id);
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) throw std::logic_error("no active scene for the ball");
  // The born point is read after the load: a save point touched meanwhile counts.
  engine::GameObject& ball =
      engine::Instantiate(*scene, *asset, nullptr, level.bornPosition + glm::vec3(0, 0.5f, 0));
  auto* body = ball.GetComponent<engine::Rigidbody>();
  if (body) body->SetMass(5);
  // The camera stays where it is: only its view of the ball changes.
  if (CameraCtrl* cam = CameraOf(*scene)) {
    cam->_playerBall = ball.GetComponent<Ball>();
    cam->ballRotationFix = ball.GetComponentInChildren<BallRotationFix>(true);
    cam->_ball = body;
  }
  co_return &ball;
}

engine::Task<void> GameFlowMgr::SwapTo(int id) {
  int ticket = ++swapTicket_;
  if (engine::GameObject* old = _playerBall.get()) old->scene().DestroyImmediate(*old);
  _playerBall = {};
  // Wait for the template first: once it is cached, ChangePlayer makes the ball within the call,
  // so no newer request can slip in between the check and the new ball.
  co_await GameLoader::Instance().LoadBall(id);
  if (ticket != swapTicket_) co_return;
  engine::GameObject* ball = co_await ChangePlayer(id);
  _playerBall = engine::Ref<engine::GameObject>(ball);
}

void GameFlowMgr::OnChooseBallEvent() {
  nowId = BallInUse();
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ChooseBall);
}

engine::Task<void> GameFlowMgr::OnSelectBallLeft(int id) {
  nowId = id;
  co_await SwapTo(id);
}

engine::Task<void> GameFlowMgr::OnSelectBallRight(int id) {
  nowId = id;
  co_await SwapTo(id);
}

engine::Task<void> GameFlowMgr::OnQuitChooseBallEvent() {
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ResetCam);
  if (int own = BallInUse(); nowId != own) co_await SwapTo(own);
}

engine::Task<void> GameFlowMgr::TrialSphere(int id) {
  co_await SwapTo(id);
  GameData& data = GameData::Instance();
  data.curTrialId = id;
  data.isTrial = true;
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ResetCam);
}

engine::Task<void> GameFlowMgr::AmendSphere() {
  co_await SwapTo(GameData::Instance().data.curSphereId);
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ResetCam);
}
