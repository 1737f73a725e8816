/*
 * Throws a ball whenever the accumulated time passes the delay plus one interval. Update counts
 * and resets the time, then Throw places a ball at the spawner and gives it a velocity along the
 * forward axis, after which physics moves it until its lifetime ends.
 */
#include "game/actors/spawner_gravity.h"

#include "engine/assets/fields.h"
#include "engine/assets/instantiate.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/actors/actor_util.h"
#include "game/actors/strike_shake.h"
#include "game/core/game_object_holder.h"

namespace {
constexpr double kBallLifetime = 20;
}

void SpawnerGravity::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("interval", interval);
  f.Read("delay", delay);
  f.Read("power", power);
  f.Finish();
}

void SpawnerGravity::Update() {
  time += scene().time().deltaTime;
  if (time < delay || time - delay <= interval) return;
  time = delay;  // the overshoot is dropped
  Throw();
}

void SpawnerGravity::Throw() {
  const PrefabRef& prefab = GameObjectHolder::Instance().spawnGravity;
  if (!prefab) return;
  engine::GameObject& ball = engine::Instantiate(scene(), *prefab, nullptr, transform().position());
  ball.transform().SetLocalScale(glm::vec3(1));
  engine::Rigidbody& body = BodyOf(ball);
  // A velocity change ignores mass, so power 3 adds 3 units per second to a light or a heavy ball
  // alike.
  body.AddForce(power * transform().forward(), engine::ForceMode::VelocityChange);
  body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  ball.AddComponent<StrikeShake>();
  DestroyAfter(ball, kBallLifetime);
}
