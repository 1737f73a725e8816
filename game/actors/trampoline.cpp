/*
 * Launches the ball on entering the trigger: the rigid body is looked up from the touching
 * collider's object through its parents, Boom adds to its velocity and plays a sound, and without
 * a body neither happens.
 */
#include "game/actors/trampoline.h"

#include "engine/assets/fields.h"
#include "engine/physics/collider.h"
#include "game/actors/actor_util.h"
#include "game/services/sound_manager.h"

void Trampoline::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("power", power);
  f.Finish();
}

void Trampoline::Awake() { KinematicBody(gameObject()); }

void Trampoline::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) Boom(other.gameObject().GetComponentInParent<engine::Rigidbody>());
}

void Trampoline::Boom(engine::Rigidbody* body) {
  if (!body) return;
  body->AddForce(power * transform().forward(), engine::ForceMode::VelocityChange);
  SoundManager::Instance().PlayOtherStrike();
}
