#include "engine/fx/effects.h"

#include "engine/scene/scene.h"

namespace engine::fx {

void Effects::OnEnable() { scene().SetService<Effects>(this); }

void Effects::OnDisable() {
  if (scene().service<Effects>() == this) scene().SetService<Effects>(nullptr);
  Clear();
}

void Effects::Update() {
  float dt = scene().time().deltaTime;
  particles_.Update(dt);
  texts_.Update(dt);
}

void Effects::Clear() {
  particles_.Clear();
  texts_.Clear();
}

}  // namespace engine::fx
