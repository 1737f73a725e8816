#include "game/actors/strike_shake.h"

#include "engine/physics/collision.h"
#include "game/actors/actor_util.h"
#include "game/actors/feedback_fx.h"

void StrikeShake::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider && IsPlayer(*collision.collider)) feedback::StrikeShake(scene());
}
