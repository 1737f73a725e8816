#include "game/actors/strike_shake.h"

#include <glm/geometric.hpp>

#include "engine/physics/collision.h"
#include "game/actors/actor_util.h"
#include "game/actors/feedback_fx.h"

void StrikeShake::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !IsPlayer(*collision.collider)) return;
  // A ball that rolls gently into a post was not struck.
  if (glm::length(collision.relativeVelocity) < kMinSpeed) return;
  feedback::StrikeShake(scene());
}
