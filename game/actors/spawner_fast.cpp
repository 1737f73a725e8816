/*
 * Fires a projectile each time the accumulated time passes the delay plus one interval. Update
 * keeps the count and calls Fire, which makes the shot at the start portal and hands its flight to
 * the tween service. Awake has to link both portals first, since Fire reads their positions
 * unchecked.
 */
#include "game/actors/spawner_fast.h"

#include "engine/assets/fields.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/actor_util.h"
#include "game/actors/strike_shake.h"
#include "game/core/game_object_holder.h"

namespace {
constexpr double kProjectileLifetime = 100;
}

const NodeBindings<SpawnerFast>& SpawnerFast::Bindings() {
  static const NodeBindings<SpawnerFast> table{
      NodeField<SpawnerFast>("startTrans", &SpawnerFast::startTrans, NodePath("Portal Start")),
      NodeField<SpawnerFast>("endTrans", &SpawnerFast::endTrans, NodePath("Portal End")),
  };
  return table;
}

void SpawnerFast::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("interval", interval);
  f.Read("delay", delay);
  f.Read("motionTime", motionTime);
  f.Finish();
}

void SpawnerFast::Awake() { NodePath::LinkNode(*this); }

void SpawnerFast::Update() {
  time += scene().time().deltaTime;
  // With delay 1 and interval 2, the first shot comes just after 3 s and later ones about 2 s
  // apart.
  if (time < delay || time <= delay + interval) return;
  time = delay;  // the overshoot is dropped
  Fire();
}

// The timer is already reset here, so a missing prefab or tween service costs one whole interval
// before the next try.
void SpawnerFast::Fire() {
  const PrefabRef& prefab = GameObjectHolder::Instance().spawnFast;
  auto* tweens = scene().service<engine::TweenManager>();
  if (!prefab || !tweens) return;
  engine::GameObject& shot = engine::Instantiate(scene(), *prefab, nullptr, startTrans->position());
  shot.transform().SetLocalScale(glm::vec3(1));
  KinematicBody(shot);
  shot.AddComponent<StrikeShake>();
  DestroyAfter(shot, kProjectileLifetime);
  engine::GameObject* self = &shot;
  tweens->Move(shot.transform(), endTrans->position(), motionTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] { self->scene().Destroy(*self); });
}
