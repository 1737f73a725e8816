/*
 * Turns a touch by an object tagged "Player" into a timed task, bound to this component, that
 * switches its game object off and on again.
 */
#include "game/actors/terrain_temporary.h"

#include "engine/physics/collision.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/scheduler.h"

void TerrainTemporary::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("Player")) Work().BindTo(*this);
}

engine::Task<void> TerrainTemporary::Work() {
  co_await engine::Delay(1.5);
  gameObject().SetActive(false);
  co_await engine::Delay(2);
  gameObject().SetActive(true);
}
