/*
 * Drives the camera rig through a state machine whose handlers are registered in the constructor
 * and switched by the ChangeState event. Each frame, Update takes off last frame's shake, lets the
 * current state ease the rig and its camera child, then puts the new shake on top. Rig and camera
 * are moved separately: the rig carries place and heading, while the camera's local offset,
 * measured against camPos, sets the distance. Ready turns a tap into a trial offer or a run,
 * Playing pushes and follows the ball, and Win, ChooseBall and ResetCam ease towards fixed views.
 */
#include "game/actors/camera_ctrl.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/actors/drag_control.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_object_holder.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"
#include "game/services/ad_manager.h"
#include "game/ui/photo_studio.h"
#include "game/ui/screens/select_ball_panel.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::math::kForward;
using engine::math::kRight;
using engine::math::kUp;

engine::GameObject* FindMainCamera(engine::GameObject& rig) {
  // The name wins over the order of the children; the fallback looks at direct children only. Null
  // means neither was found, so users of the camera test for it.
  if (engine::GameObject* named = rig.FindChild("Main Camera")) return named;
  for (auto& child : rig.children())
    if (child->GetComponent<engine::Camera>()) return child.get();
  return nullptr;
}

}  // namespace

CameraCtrl::CameraCtrl() {
  // States without a handler here, such as the initial Loading, leave rig and camera where they
  // are; only the shake still runs.
  _stateMaching.OnEnter(GamePlayState::Ready, [this] { OnEnterReady(); });
  _stateMaching.OnUpdate(GamePlayState::Ready, [this] { UpdateReady(); });
  _stateMaching.OnEnter(GamePlayState::Playing, [] { ADManager::Instance().StartRecord(); });
  _stateMaching.OnUpdate(GamePlayState::Playing, [this] { UpdatePlaying(); });
  _stateMaching.OnUpdate(GamePlayState::Win, [this] { UpdateWin(); });
  // Cleared on entry, otherwise a second visit to the shop would return at once from
  // UpdateChooseBall and never swing round.
  _stateMaching.OnEnter(GamePlayState::ChooseBall, [this] { isTargeted = false; });
  _stateMaching.OnUpdate(GamePlayState::ChooseBall, [this] { UpdateChooseBall(); });
  _stateMaching.OnUpdate(GamePlayState::ResetCam, [this] { UpdateResetCam(); });
}

void CameraCtrl::Awake() {
  mainCamera_ = FindMainCamera(gameObject());
  // Read once, before any state or shake has moved the camera, because every later offset is a
  // multiple or fraction of this one.
  if (engine::GameObject* cam = mainCamera_.get()) camPos = cam->transform().localPosition();
  listeners_ += EventCenter::AddListener(GameEvents::ChangeState,
                                         CallBack<GamePlayState>(this, &CameraCtrl::OnChangeStateEvent));
}

void CameraCtrl::OnDestroy() {
  // The rig lives as long as the scene; a scene torn down must not leave a listener behind.
  listeners_.Clear();
}

void CameraCtrl::OnChangeStateEvent(GamePlayState state) { _stateMaching.ChangeState(state); }

void CameraCtrl::Update() {
  engine::GameObject* cam = mainCamera_.get();
  // The states ease the camera from where they left it, never from where the shake threw it.
  if (cam && shakeApplied_ != glm::vec3(0.0f))
    cam->transform().SetLocalPosition(cam->transform().localPosition() - shakeApplied_);
  // Zeroed so that a frame without an active shake leaves nothing to subtract on the next one.
  shakeApplied_ = glm::vec3(0.0f);
  _stateMaching.Update();
  shake.Update(deltaTime());
  if (cam && shake.active()) {
    // The shake's offset is in the camera's own axes, while local positions are in the parent's,
    // hence the turn. The turned value is kept because the camera may have rotated by the next
    // frame, and exactly this amount must come off again.
    shakeApplied_ = cam->transform().localRotation() * shake.offset();
    cam->transform().SetLocalPosition(cam->transform().localPosition() + shakeApplied_);
  }
}

engine::Input* CameraCtrl::input() const { return scene().service<engine::Input>(); }

float CameraCtrl::deltaTime() const { return scene().time().deltaTime; }

std::optional<glm::vec3> CameraCtrl::BornFace() const {
  if (LevelData* level = LevelLoadMgr::Instance().FindCurrentLevel()) return level->bornFace;
  return std::nullopt;
}

// The smooth step runs over speeds 0 to 5: at 2.5 it gives 0.5, so the factor is 1.5.
float CameraCtrl::OffsetFactor(float speed) { return 1.0f + engine::math::SmoothStep01(speed / 5.0f); }

// Before the studio exists there is no list, which counts as an empty one.
std::size_t CameraCtrl::TrialCandidateCount() {
  PhotoStudio* studio = GameObjectHolder::Instance().photoStudio.get();
  return studio ? studio->sphereArr.size() : 0;
}

bool CameraCtrl::HasTrialCandidates() { return TrialCandidateCount() > 0; }

void CameraCtrl::InitCamera() {
  if (!_ball) return;
  engine::Transform& rig = transform();
  // A starting pose only: once Playing runs, NormalizeCamPosition puts the rig on the ball itself
  // and the distance comes from the camera's local offset.
  rig.SetPosition(_ball->position() - 4.0f * kForward + 2.0f * kUp);
  rig.SetRotation(engine::math::Euler(20, 0, 0));
}

bool CameraCtrl::CheckIsUI() const {
  const engine::Input* in = input();
  // Without an input service nothing can be over the interface.
  if (!in) return false;
  if (in->isTouchPlatform()) {
    for (int i = 0; i < in->touchCount(); ++i)
      if (in->IsPointerOverUi(in->GetTouch(i).fingerId)) return true;
    return false;
  }
  return in->IsPointerOverUi();
}

// --- Ready -------------------------------------------------------------------------------------

void CameraCtrl::OnEnterReady() {
  // Answers an offer opened by UpdateReady. If any of the three conditions fails, the flag stays
  // as it was.
  if (!(isTipTrail && GameFlowMgr::Instance().isShowTrial && HasTrialCandidates())) return;
  isTipTrail = false;
  // isBuy suppresses the reopening of the trial page once and is used up here, so the next return
  // to Ready shows the page again.
  if (SelectBallPanel::isBuy)
    SelectBallPanel::isBuy = false;
  else
    UIManager::Instance().OpenPage(UIName::TrialPanel);
}

void CameraCtrl::UpdateReady() {
  const engine::Input* in = input();
  // A tap on the interface is its own; a key's tap has no place on the screen.
  if (!in || !in->GetTapDown() || (in->GetMouseButtonDown(0) && CheckIsUI())) return;
  // Stored before the run begins, so a drag growing out of this same tap is measured from where it
  // landed.
  startMousePosition = glm::vec3(in->dragPosition(), 0.0f);
  GameFlowMgr& flow = GameFlowMgr::Instance();
  // While isTipTrail is set, the offer has already been made, so a further tap falls through and
  // begins the game.
  if (!isTipTrail && flow.isShowTrial && HasTrialCandidates()) {
    UIManager::Instance().OpenPage(UIName::TrialPanel);
    isTipTrail = true;  // the trial page's buttons take it from here
    return;
  }
  flow.BeginGame(false);
}

// --- Playing -----------------------------------------------------------------------------------

void CameraCtrl::UpdatePlaying() {
  // A drag over the interface still pushes: only the starting tap is kept off the buttons.
  if (const engine::Input* in = input(); in && _ball && _playerBall)
    DragControlStep(*in, startMousePosition, transform(), *_playerBall, *_ball);
  // Runs even when the drag step was skipped, so the rig keeps following without input.
  NormalizeCamPosition();
}

void CameraCtrl::NormalizeCamPosition() {
  if (!_ball) return;
  engine::Transform& rig = transform();
  rig.SetPosition(_ball->position());
  glm::vec3 v = _ball->velocity();
  // A ball at rest has no direction of travel; returning here keeps the last heading instead of
  // computing angles from a near-zero vector.
  if (glm::dot(v, v) < 1e-10f) return;
  if (v.y > 0) v.y = 0;  // down slopes and falls, never up
  glm::vec3 flat = engine::math::ProjectOnPlane(v, kUp);
  float yaw = engine::math::SignedAngle(kForward, flat, kUp);
  glm::quat turn = engine::math::AngleAxis(yaw, kUp);
  // Pitch is measured about the right axis already turned by yaw, so it is the slope along the
  // direction of travel and not along world forward.
  float pitch = engine::math::SignedAngle(turn * kForward, v, turn * kRight);
  float speed = glm::length(v);
  float dt = deltaTime();
  // The turn rate grows with speed: at speed 6 the share per frame is dt, at 12 it is twice that.
  // A slow ball that wobbles therefore hardly swings the view.
  rig.SetRotation(engine::math::Lerp(rig.rotation(), engine::math::Euler(pitch, yaw, 0), speed * dt / 6.0f));
  if (engine::GameObject* cam = mainCamera_.get()) {
    engine::Transform& t = cam->transform();
    // At 60 frames a second this closes a sixth of the remaining gap per frame, so a sudden change
    // of speed doesn't jerk the distance.
    t.SetLocalPosition(engine::math::Lerp(t.localPosition(), camPos * OffsetFactor(speed), 10.0f * dt));
  }
}

// --- Win ---------------------------------------------------------------------------------------

void CameraCtrl::UpdateWin() {
  float dt = deltaTime();
  engine::Transform& rig = transform();
  rig.SetRotation(engine::math::Lerp(rig.rotation(), engine::math::Euler(20, 0, 0), 5.0f * dt));
  // FinishGateLogic::Win sets this node before it reports the win. Without a gate the rig stays
  // where it was and only turns.
  if (FinishGateLogic* gate = GameFlowMgr::Instance()._finishNode.get())
    rig.SetPosition(gate->transform().position());
  if (engine::GameObject* cam = mainCamera_.get()) {
    engine::Transform& t = cam->transform();
    t.SetLocalPosition(engine::math::Lerp(t.localPosition(), 3.0f * camPos, 5.0f * dt));
  }
}

// --- ChooseBall and ResetCam --------------------------------------------------------------------

void CameraCtrl::UpdateChooseBall() {
  // Once the view is reached nothing is eased any more, until the next entry into ChooseBall
  // clears the flag.
  if (isTargeted) return;
  engine::GameObject* cam = mainCamera_.get();
  std::optional<glm::vec3> face = BornFace();
  if (!cam || !face) return;
  float dt = deltaTime();
  engine::Transform& t = cam->transform();
  // A larger dis brings the camera nearer: 2 halves the resting offset, 1 keeps it.
  glm::vec3 offset = camPos / dis;
  t.SetLocalPosition(engine::math::Lerp(t.localPosition(), offset, 5.0f * dt));
  t.SetLocalRotation(engine::math::Lerp(t.localRotation(), engine::math::Euler(27, 0, 0), 5.0f * dt));
  float a = engine::math::SignedAngle(kForward, *face, kUp);
  // The rig faces against the level's start direction: a start along world forward gives a = 0 and
  // a target yaw of 180.
  glm::quat target = engine::math::Euler(0, a + 180.0f, 0);
  engine::Transform& rig = transform();
  rig.SetRotation(engine::math::Lerp(rig.rotation(), target, 5.0f * dt));
  // Easing by a share of the gap only creeps towards its goal, so arrival is a tolerance: under
  // one degree for the rig and under one unit for the camera. The camera's own tilt isn't tested.
  if (engine::math::Angle(rig.rotation(), target) < 1.0f && glm::distance(t.localPosition(), offset) < 1.0f)
    isTargeted = true;
}

void CameraCtrl::UpdateResetCam() {
  engine::GameObject* cam = mainCamera_.get();
  std::optional<glm::vec3> face = BornFace();
  // Without a camera or a level the state simply waits, and Ready is not announced until both are
  // there.
  if (!cam || !face) return;
  float dt = deltaTime();
  float a = engine::math::SignedAngle(kForward, *face, kUp);
  glm::quat target = engine::math::Euler(0, a, 0);
  engine::Transform& rig = transform();
  rig.SetRotation(engine::math::Lerp(rig.rotation(), target, 5.0f * dt));
  engine::Transform& t = cam->transform();
  t.SetLocalPosition(engine::math::Lerp(t.localPosition(), camPos, 5.0f * dt));
  t.SetLocalRotation(engine::math::Lerp(t.localRotation(), engine::math::Euler(20, 0, 0), 5.0f * dt));
  // Only the state is announced: the ball stays where the shop left it.
  if (engine::math::Angle(rig.rotation(), target) < 1.0f && glm::distance(t.localPosition(), camPos) < 1.0f)
    EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Ready);
}
