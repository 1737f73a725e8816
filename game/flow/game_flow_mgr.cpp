/*
 * Takes the game from boot to a level that is ready to play, then through its start, restart, win
 * and loss. Init prepares services, record, camera and sky, waits for the level and the ball, and
 * only then places the ball and listens to events. Progress is announced by broadcasts: the state
 * change goes out first, then the events that belong to it. The ball in use is kept in
 * _playerBall, and the camera holds pointers to its parts, which have to be set anew for every new
 * ball.
 */
#include "game/flow/game_flow_mgr.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/instantiate.h"
#include "engine/math/euler.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/actors/camera_ctrl.h"
#include "game/actors/ghost_ball.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_loader.h"
#include "game/core/game_object_holder.h"
#include "game/core/game_play_state.h"
#include "game/core/res_manager.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/level_load_mgr.h"
#include "game/flow/world_look.h"
#include "game/services/ad_manager.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_settings.h"
#include "game/services/offline_ad_module.h"
#include "game/services/sound_manager.h"
#include "game/services/stark_ad_module.h"
#include "game/ui/game_main.h"

namespace {

using engine::math::kForward;
using engine::math::kUp;

engine::Scene& ActiveScene() {
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) throw std::logic_error("no active scene");
  return *scene;
}

// Ready and BeginGame report their errors and never pass them to the caller.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
  // What ran before the error stays done and the rest is dropped: if the first broadcast of
  // BeginGame throws, the other two are not sent.
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log(std::string(what) + ": " + e.what());
  }
}

// The text GetCurrentLevel's error gave Ready, now that a missing level is no exception.
void LogNoCurrentLevel(const char* what) {
  engine::Log(std::string(what) + ": level " + std::to_string(GameFlowMgr::Instance()._currentLevel()) +
              " has not been created");
}

}  // namespace

// Read from the record on each call, so it follows a change of level at once.
int GameFlowMgr::_currentLevel() const { return GameData::Instance().data.curLevel; }

engine::Task<void> GameFlowMgr::Init() {
  engine::Scene& scene = ActiveScene();
  if (engine::Camera* main = engine::Camera::Main(scene)) main->clearFlags = engine::CameraClear::kSkybox;
  InitAdManager();
  AnalysisManager::Instance().Init();
  // Comes before the reads of curLevel and curSphereId further down, which pick the level and the
  // ball to load.
  GameData::Instance().Init();
  engine::GameObject* rig = scene.Find("CameraHolder");
  _cameraCtrl = rig ? rig->GetComponent<CameraCtrl>() : nullptr;
  // A missing rig and a rig without the component end here alike, before anything is loaded.
  if (!_cameraCtrl) throw std::runtime_error("no CameraCtrl on \"CameraHolder\"");
  auto skybox = co_await ResManager::Instance().LoadAssetAsync<engine::Material>(kSkyboxKey);
  engine::RenderSettings::Of(scene).skybox = skybox;
  // The boot's sky stays the fallback; from the first frame of play each world shows its own.
  WorldLook::Install(scene);
  LevelLoadMgr::Instance().Init(_currentLevel());
  co_await InitLoad();
  // Needs the level and the ball from InitLoad: without a ball, SetPlayerToRightPosition returns
  // without placing anything.
  Ready();
  // Comes last, so a shop or trial event sent during the loads above cannot start a ball swap
  // while the first ball is still being made.
  SubscribeHandlers();
}

void GameFlowMgr::SubscribeHandlers() {
  listeners_ +=
      EventCenter::AddListener(UIEvent::IntoSelectPanel, CallBack<>(this, &GameFlowMgr::OnChooseBallEvent));
  listeners_ +=
      EventCenter::AddListener(UIEvent::SelectRuturn, CallBack<>(this, &GameFlowMgr::OnQuitChooseBallEvent));
  listeners_ +=
      EventCenter::AddListener(UIEvent::SelectPanelLeft, CallBack<int>(this, &GameFlowMgr::OnSelectBallLeft));
  listeners_ += EventCenter::AddListener(UIEvent::SelectPanelRight,
                                         CallBack<int>(this, &GameFlowMgr::OnSelectBallRight));
  listeners_ +=
      EventCenter::AddListener(UIEvent::JumpLevelNode, CallBack<>(this, &GameFlowMgr::OnJumpLevelNode));
  listeners_ +=
      EventCenter::AddListener(UIEvent::TrialSphere, CallBack<int>(this, &GameFlowMgr::TrialSphere));
  listeners_ +=
      EventCenter::AddListener(GameEvents::AmendSphere, CallBack<>(this, &GameFlowMgr::AmendSphere));
}

void GameFlowMgr::InitAdManager() {
  ADManager& ads = ADManager::Instance();
  // The settings may choose the offline reward module for the desktop build; it stands in for
  // the Stark one under the same channel.
  if (GameSettings::Current().ads.channel == "Offline")
    ads.RegisterModule(Channels::Stark, std::make_unique<OfflineAdModule>());
  else
    ads.RegisterModule(Channels::Stark, std::make_unique<StarkAdModule>());
  // Both modules are registered under this channel, so it is the same whichever was chosen.
  ads._currentChannel = Channels::Stark;
  ads.Init();
}

// The order matters: BornPlayer reads the start point of the current level, so LoadLevel has to
// finish first, and the ball is stored in _playerBall before the ghost ball is installed.
engine::Task<void> GameFlowMgr::InitLoad() {
  ActiveScene().CreateObject("ui_logic").AddComponent<GameMain>();
  co_await SoundManager::Instance().Load();
  co_await GameObjectHolder::Instance().Load();
  co_await LevelLoadMgr::Instance().LoadLevel();
  engine::GameObject* ball = co_await BornPlayer();
  _playerBall = engine::Ref<engine::GameObject>(ball);
  GhostBall::Install(ActiveScene());
}

engine::Task<engine::GameObject*> GameFlowMgr::BornPlayer() {
  LevelData& level = LevelLoadMgr::Instance().GetCurrentLevel();
  // Copied before the load suspends, so `level` is not touched afterwards. The lift of half a unit
  // is also used by ChangePlayer and SetPlayerToRightPosition; keep the three alike, or the ball
  // changes height between being made and being reset.
  glm::vec3 born = level.bornPosition + glm::vec3(0, 0.5f, 0);
  PrefabRef asset = co_await GameLoader::Instance().LoadBall(GameData::Instance().data.curSphereId);
  engine::GameObject& ball = engine::Instantiate(ActiveScene(), *asset, nullptr, born);
  if (auto* body = ball.GetComponent<engine::Rigidbody>()) body->SetMass(5);
  if (_cameraCtrl) {
    _cameraCtrl->ballRotationFix = ball.GetComponentInChildren<BallRotationFix>(true);
    _cameraCtrl->_ball = ball.GetComponent<engine::Rigidbody>();
    _cameraCtrl->_playerBall = ball.GetComponent<Ball>();
    // Called once the three pointers are set to the new ball. ChangePlayer sets the same pointers
    // but leaves this call out, to keep the camera where it is.
    _cameraCtrl->InitCamera();
  }
  co_return &ball;
}

void GameFlowMgr::Ready() {
  Guarded("Ready", [&] {
    // Sent before the level is looked up, so the state changes even when the level turns out to be
    // missing.
    EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Ready);
    LevelLoadMgr& levels = LevelLoadMgr::Instance();
    levels.RefreshSleep();  // the ball stands on the current level: the ones near it wake
    LevelData* found = levels.FindCurrentLevel();
    if (!found) return LogNoCurrentLevel("Ready");
    LevelData& level = *found;
    // Measured from the level's own origin, not from the start point: an origin at height 10 gives
    // -50, or -95 on a deep level.
    deadPoint = level.transform().position() - 60.0f * kUp;
    // Two levels of the cycle (and its last) drop further before the ball counts as fallen.
    constexpr int kDeepLevelA = 65, kDeepLevelB = 73;
    constexpr float kDeepExtraDrop = 45.0f;
    int m = level.levelId % GameLoader::kLevelCycle;
    // A remainder of 0 marks a multiple: level 65 gives 65 % 65 = 0 and is deep, while 64 gives 64
    // in both tests and is not. The last level of the cycle has m = 0 and meets both tests, yet
    // the drop is added once.
    if (m % kDeepLevelA <= 0 || m % kDeepLevelB <= 0) deadPoint.y -= kDeepExtraDrop;
    SetPlayerToRightPosition();
  });
}

// Puts the existing ball and the camera rig back at the start point of the current level; no new
// ball is made.
void GameFlowMgr::SetPlayerToRightPosition() {
  engine::GameObject* ball = _playerBall.get();
  if (!ball) return;
  LevelData& level = LevelLoadMgr::Instance().GetCurrentLevel();
  glm::vec3 position = level.bornPosition + glm::vec3(0, 0.5f, 0);
  ball->transform().SetPosition(position);
  ball->transform().SetRotation(glm::quat(1, 0, 0, 0));
  // The body has a pose and speed of its own, so it is set along with the transform. Without the
  // zeroed velocities, a ball reset while rolling or falling would keep moving from the start
  // point.
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    body->SetPosition(position);
    body->SetRotation(glm::quat(1, 0, 0, 0));
    body->SetVelocity(glm::vec3(0));
    body->SetAngularVelocity(glm::vec3(0));
  }
  if (_cameraCtrl) {
    engine::Transform& rig = _cameraCtrl->transform();
    rig.SetPosition(position);
    // The angle is taken about the up axis alone, so the rig turns to the level's starting
    // direction without tilting. A start that faces kForward gives 0.
    float yaw = engine::math::SignedAngle(kForward, level.bornFace, kUp);
    rig.SetRotation(engine::math::Euler(0, yaw, 0));
  }
}

// The flag has no name and no effect. The state goes out first, so those who hear BeginGame or
// LevelBegin have already been told of Playing.
void GameFlowMgr::BeginGame(bool) {
  Guarded("BeginGame", [&] {
    EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Playing);
    EventCenter::Broadcast(GameEvents::BeginGame);
    EventCenter::Broadcast(UIEvent::LevelBegin);
  });
}

// The reload runs outside the guard of BeginGame: if it throws, the error goes to the caller and
// the game is not begun.
void GameFlowMgr::RestartLevel() {
  LevelLoadMgr::Instance().ReLoadLevel();
  BeginGame(false);
}

void GameFlowMgr::Win() {
  engine::Log("level:" + std::to_string(_currentLevel()));
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Win);
  EventCenter::Broadcast(UIEvent::LevelPassed);
  // The recording ends before the ad is requested.
  ADManager::Instance().StopRecord();
  ADManager::Instance().ShowInterAd();
}

// Ends the recording only; unlike Win, it sends no state change and shows no ad.
void GameFlowMgr::Lose() { ADManager::Instance().StopRecord(); }

// Needs a current level that has been created; unlike Ready, it does not test for one.
void GameFlowMgr::OnJumpLevelNode() { LevelLoadMgr::Instance().GetCurrentLevel().JumpToNextSavePoint(); }
