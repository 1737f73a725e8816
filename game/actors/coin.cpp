/*
 * Spins the coin and, on the ball's touch, runs a routine that pays, shows the pickup, moves the
 * coin up and down and destroys it. The flag worked joins the two paths: once Collect sets it,
 * Update pins the root to the ball each frame, while the routine shifts only _container in its
 * local space, so the hop rides on top of the ball's own motion.
 */
#include "game/actors/coin.h"

#include "engine/scene/scene.h"
#include "game/actors/actor_util.h"
#include "game/actors/feedback_fx.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/sound_manager.h"

const NodeBindings<Coin>& Coin::Bindings() {
  static const NodeBindings<Coin> table{
      NodeField<Coin>("_container", &Coin::_container, NodePath(std::nullopt, "Container")),
  };
  return table;
}

void Coin::Awake() {
  NodePath::LinkNode(*this);
  KinematicBody(gameObject());
}

void Coin::Update() {
  transform().RotateLocal({0, speed * scene().time().deltaTime, 0});
  if (!worked) return;
  if (engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get())
    transform().SetPosition(ball->transform().position());
}

void Coin::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || worked) return;
  engine::StartRoutine(*this, Collect());
}

engine::Routine Coin::Collect() {
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  SoundManager::Instance().PlayCollectCoin();
  feedback::CoinPicked(scene(), _container->transform().position());
  worked = true;
  float d = 0;
  // From here Update turns the coin six times faster: the default 100 becomes 600 degrees per
  // second.
  speed *= 6;
  engine::Transform& container = _container->transform();
  const engine::Time& time = scene().time();
  do {
    d += upSpeed * time.deltaTime;
    container.SetLocalPosition(container.localPosition() + glm::vec3(0, upSpeed * time.deltaTime, 0));
    co_yield engine::EndOfFrame();
  } while (d <= 2);
  // d keeps counting from the rise, which ended just past 2, and the fall stops under 1, so the
  // coin vanishes about one unit above where it started. At upSpeed 6 that is about a third of a
  // second up and a sixth down.
  for (;;) {
    d -= upSpeed * time.deltaTime;
    container.SetLocalPosition(container.localPosition() - glm::vec3(0, upSpeed * time.deltaTime, 0));
    if (d < 1) {
      scene().Destroy(gameObject());
      co_return;
    }
    co_yield engine::EndOfFrame();
  }
}
