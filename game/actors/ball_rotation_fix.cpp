#include "game/actors/ball_rotation_fix.h"

#include <cmath>
#include <numbers>

#include "engine/math/euler.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data.h"

namespace {

constexpr glm::quat kIdentity(1, 0, 0, 0);

int BallInUse() {
  GameData& game = GameData::Instance();
  return game.isTrial ? game.curTrialId : game.data.curSphereId;
}

engine::GameObject* FirstChild(engine::GameObject& model) {
  return model.childCount() > 0 ? model.child(0) : nullptr;
}

}  // namespace

BallRotationFix::BallRotationFix() {
  _stateMachine.OnEnter(GamePlayState::Ready, [this] {
    engine::Log("重新来过");
    fallen_ = false;
    transform().SetLocalRotation(kIdentity);
  });
  _stateMachine.OnEnter(GamePlayState::Playing, [this] { OnEnterPlaying(); });
  _stateMachine.OnUpdate(GamePlayState::Playing, [this] { UpdatePlaying(); });
  _stateMachine.OnEnter(GamePlayState::Win, [this] {
    if (_rb) _rb->SetDrag(5.0f);
  });
  _stateMachine.OnUpdate(GamePlayState::Win, [this] { UpdateWin(); });
  _stateMachine.OnEnter(GamePlayState::ChooseBall, [this] { OnEnterChooseBall(); });
}

void BallRotationFix::Start() {
  // Subscribing here rather than at creation: a state sent in the frame the ball is made does not
  // reach its model, which waits in Loading for the next one.
  if (engine::GameObject* parent = gameObject().parent())
    _rb = parent->GetComponentInParent<engine::Rigidbody>();
  listeners_ += EventCenter::AddListener(GameEvents::ChangeState,
                                         CallBack<GamePlayState>(this, &BallRotationFix::OnChangeGameState));
}

void BallRotationFix::OnDestroy() { listeners_.Clear(); }

void BallRotationFix::OnChangeGameState(GamePlayState state) { _stateMachine.ChangeState(state); }

void BallRotationFix::Update() { _stateMachine.Update(); }

void BallRotationFix::OnEnterPlaying() {
  if (_rb) {
    _rb->SetDrag(0.2f);
    _rb->SetAngularDrag(0.05f);
  }
  switch (BallInUse()) {
    case kGrenadesBall: {
      if (!grenades) grenades = FirstChild(gameObject());
      if (engine::GameObject* sub = grenades.get()) {
        engine::Transform& t = sub->transform();
        // A half turn about the local axis (-1, 1, 0), whatever w the model was left with.
        glm::quat q(t.localRotation().w, -90.0f, 90.0f, 0.0f);
        t.SetLocalRotation(glm::normalize(q));
      }
      break;
    }
    case kOrangeBall: {
      if (!orange) orange = FirstChild(gameObject());
      engine::Log("orange");
      if (engine::GameObject* sub = orange.get())
        sub->transform().SetLocalRotation(engine::math::Euler(0, 90, 0));
      break;
    }
    default:
      break;
  }
}

void BallRotationFix::OnEnterChooseBall() {
  // Only a ball that has once played has these; one fresh from the shop keeps its asset's look.
  engine::Transform* root = _rb ? &_rb->transform() : nullptr;
  if (engine::GameObject* sub = grenades.get()) {
    if (root) root->SetRotation(kIdentity);
    transform().SetRotation(kIdentity);
    sub->transform().SetRotation(engine::math::Euler(0, 90, 0));
  }
  if (engine::GameObject* sub = orange.get()) {
    if (root) root->SetRotation(kIdentity);
    transform().SetRotation(kIdentity);
    sub->transform().SetRotation(kIdentity);
  }
}

void BallRotationFix::UpdatePlaying() {
  if (!_rb) return;
  if (glm::length(_rb->velocity()) <= 0.01f) return;  // at rest: no look and no fall check
  RollingLook();
  CheckFall();
}

void BallRotationFix::UpdateWin() {
  if (!_rb) return;
  glm::vec3 v = _rb->velocity();
  _rb->SetVelocity({0.0f, 0.0f, v.z});
  RollingLook();
}

void BallRotationFix::RollingLook() {
  glm::vec3 v = _rb->velocity();
  float s = glm::length(v);
  glm::vec3 heading = engine::math::EulerAngles(engine::math::LookRotation(v, engine::math::kUp));
  transform().SetRotation(engine::math::Euler(c, heading.y, heading.z));
  // A ball of diameter 1 turns once every pi units rolled.
  double dt = scene().time().deltaTime;
  float delta = static_cast<float>(double(s) * dt / std::numbers::pi * 360.0);
  c = std::fmod(c + delta, 360.0f);
  glm::vec3 w = _rb->angularVelocity();
  _rb->SetAngularVelocity({w.x, 0.0f, w.z});
}
