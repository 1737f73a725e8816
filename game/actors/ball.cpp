/*
 * Turns the ball's collision callbacks into sounds and a contact count. Each callback classifies
 * the object hit through SurfaceOf: entering may play a strike, staying drives the friction sound
 * from the body's speed, and leaving stops it. Enter and exit must stay paired, because isLand
 * rests on their running count.
 */
#include "game/actors/ball.h"

#include "engine/math/euler.h"
#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "game/services/sound_manager.h"

// Without a Rigidbody, velocity() reads as zero, so terrain and pipe contacts stay silent.
void Ball::Awake() { rb = gameObject().GetComponent<engine::Rigidbody>(); }

float Ball::ImpactSpeed(glm::vec3 velocity, glm::vec3 normal) {
  return glm::length(engine::math::Project(velocity, -normal));
}

float Ball::RollVolume(float speed) { return engine::math::SmoothStep01(speed / kFullRollSpeed); }

Ball::Surface Ball::SurfaceOf(const engine::GameObject* hit) {
  if (!hit) return Surface::Other;
  // Ground wins over the tag: terrain that is also tagged a pipe sounds as terrain.
  if (hit->layer() == engine::layers::NameToLayer("Terrain Static")) return Surface::Terrain;
  if (hit->CompareTag("Pipe")) return Surface::Pipe;
  return Surface::Other;
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
  // Counted before the surface is known, so silent contacts also hold isLand true.
  ++touchCount;
  SoundManager& sound = SoundManager::Instance();
  Surface surface = SurfaceOf(collision.gameObject);
  if (surface == Surface::Other) {
    sound.PlayOtherStrike();
    return;
  }
  glm::vec3 normal = collision.contactCount > 0 ? collision.GetContact(0).normal : glm::vec3(0.0f);
  // Only the part along the normal matters: moving at 10 along a floor while dropping at 0.5 gives
  // 0.5, under kStrikeSpeed, and stays silent.
  if (ImpactSpeed(velocity(), normal) <= kStrikeSpeed) return;
  if (surface == Surface::Terrain)
    sound.PlayStrikeFloor();
  else
    sound.PlayStrikePipe();
}

void Ball::OnCollisionStay(const engine::Collision& collision) {
  Surface surface = SurfaceOf(collision.gameObject);
  if (surface == Surface::Other) return;
  // Rolling runs along the surface, so this takes the whole speed, unlike the impact test.
  float speed = glm::length(velocity());
  if (speed <= kRollSpeed) return;
  if (surface == Surface::Terrain)
    SoundManager::Instance().PlayFrictFloor(RollVolume(speed));
  else
    SoundManager::Instance().PlayFrictPipe(RollVolume(speed));
}

void Ball::OnCollisionExit(const engine::Collision& collision) {
  --touchCount;
  switch (SurfaceOf(collision.gameObject)) {
    case Surface::Terrain:
      SoundManager::Instance().StopFrictFloor();
      break;
    case Surface::Pipe:
      SoundManager::Instance().StopFrictPipe();
      break;
    case Surface::Other:
      break;
  }
}
