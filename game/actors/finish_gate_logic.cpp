/*
 * Opens or closes a finish gate and reports on the run towards it. Every BeginGame event compares
 * the gate's level with the current one and switches ring, blocking collider and trigger line
 * together. While its level is current, Update broadcasts the ball's progress; the player entering
 * the trigger leads to Win, which starts the celebration and hands over to GameFlowMgr. Closed
 * gates keep their ring, faded by camera distance.
 */
#include "game/actors/finish_gate_logic.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/actors/actor_util.h"
#include "game/actors/feedback_fx.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/ui_event.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"
#include "game/services/sound_manager.h"

const NodeBindings<FinishGateLogic>& FinishGateLogic::Bindings() {
  static const NodeBindings<FinishGateLogic> table{
      NodeField<FinishGateLogic>("_gateRing", &FinishGateLogic::_gateRing, NodePath("gate_ring")),
      NodeField<FinishGateLogic>("_blockCollider", &FinishGateLogic::_blockCollider,
                                 NodePath("BlockCollider")),
      NodeField<FinishGateLogic>("_throwParticle", &FinishGateLogic::_throwParticle,
                                 NodePath("ParticleSystem")),
      NodeField<FinishGateLogic>("_triggerLine", &FinishGateLogic::_triggerLine, NodePath("trigger line")),
  };
  return table;
}

void FinishGateLogic::Awake() {
  // The parts must be linked before the listener exists, because RefreshState uses them without a
  // null test.
  NodePath::LinkNode(*this);
  listeners_ +=
      EventCenter::AddListener(GameEvents::BeginGame, CallBack<>(this, &FinishGateLogic::RefreshState));
}

void FinishGateLogic::OnDestroy() { listeners_.Clear(); }

void FinishGateLogic::RefreshState() {
  if (level == GameFlowMgr::Instance()._currentLevel())
    ThisIsCurrentLevel();
  else
    NotCurrentLevel();
}

void FinishGateLogic::ThisIsCurrentLevel() {
  _gateRing->SetActive(false);
  _blockCollider->SetActive(false);
  _triggerLine->SetActive(true);
  isCurrentLevel = true;
}

void FinishGateLogic::NotCurrentLevel() {
  _gateRing->SetActive(true);
  _blockCollider->SetActive(true);
  _triggerLine->SetActive(false);
  isCurrentLevel = false;
}

float FinishGateLogic::TakePassPause() {
  // Reading also clears the value, so one win's pause can't delay a later one.
  float pause = passPause_;
  passPause_ = 0.0f;
  return pause;
}

void FinishGateLogic::FadeRing() {
  if (!_gateRing || !_gateRing->activeSelf()) {
    // Forgetting that the ring was shown makes its next appearance take the target opacity
    // directly instead of easing from an old value.
    ringShown_ = false;
    return;
  }
  const engine::Camera* camera = engine::Camera::Main(scene());
  float target = 1.0f;
  if (camera) {
    float d = glm::distance(camera->transform().position(), _gateRing->transform().position());
    // Linear between the two distances: at 12 units (12 - 9) / 6 gives 0.5. Without a camera the
    // target stays at 1.
    target = std::clamp((d - kRingClear) / (kRingWhole - kRingClear), 0.0f, 1.0f);
  }
  float fade = FadeStep(ringFade_, target, scene().time().deltaTime);
  // A ring that comes back (its gate just closed) starts where it should be, without a flash.
  if (!ringShown_) fade = target;
  // The first frame of a showing counts as a change even at equal opacity, so the renderer is set
  // at least once; afterwards a settled ring costs no renderer work.
  bool changed = !ringShown_ || fade != ringFade_;
  ringShown_ = true;
  if (!changed) return;
  ringFade_ = fade;
  if (auto* renderer = _gateRing->GetComponent<engine::MeshRenderer>()) ShowFaded(*renderer, fade);
}

void FinishGateLogic::Update() {
  // Comes before the early return because the ring is visible on gates whose level is not current.
  FadeRing();
  if (!isCurrentLevel) return;
  engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get();
  if (!ball) return;
  // The current level is briefly missing while it is rebuilt for a revive: nothing to report then.
  LevelData* level = LevelLoadMgr::Instance().FindCurrentLevel();
  if (!level) return;
  glm::vec3 gate = transform().position();
  float span = glm::distance(level->transform().position(), gate);
  // A level placed exactly at its gate has no length to divide by.
  if (span <= 0) return;
  // Progress uses straight-line distances: with a span of 40 and the ball 10 away it is 1 - 0.25 =
  // 0.75. A ball farther away than the level's origin counts as 0. On a winding track the value
  // can also fall.
  float p = 1 - std::clamp(glm::distance(ball->transform().position(), gate) / span, 0.0f, 1.0f);
  EventCenter::Broadcast(UIEvent::UpdateLevelSchedule, p);
}

void FinishGateLogic::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) Win();
}

void FinishGateLogic::Win() {
  SoundManager::Instance().PlayWin();
  _throwParticle->SetActive(true);
  feedback::Confetti(scene(), transform().position());
  passPause_ = kPassPause;
  GameFlowMgr& flow = GameFlowMgr::Instance();
  // Gate and pause are set before flow.Win(), so whatever the win triggers can already find them;
  // the camera's Win state frames the gate through _finishNode.
  flow._finishNode = this;
  flow.Win();
}
