/*
 * Start remembers the parent, and Update gives this object only the yaw of the parent's world
 * rotation.
 */
#include "game/actors/fix_car.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"

void FixCar::Start() { transParent = engine::Ref<engine::GameObject>(gameObject().parent()); }

void FixCar::Update() {
  engine::GameObject* parent = transParent.get();
  if (!parent) return;
  // Dropping x and z and normalizing leaves the turn about y: a pure 90 degree pitch, w and x both
  // 0.707, becomes no rotation at all.
  glm::quat q = parent->transform().rotation();
  q.x = 0;
  q.z = 0;
  if (glm::dot(q, q) <= 0) return;  // turned exactly upside down: no yaw to keep
  transform().SetRotation(glm::normalize(q));
}
