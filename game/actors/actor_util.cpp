#include "game/actors/actor_util.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"

engine::Rigidbody& BodyOf(engine::GameObject& object) {
  if (auto* body = object.GetComponent<engine::Rigidbody>()) return *body;
  return object.AddComponent<engine::Rigidbody>();
}

engine::Rigidbody& KinematicBody(engine::GameObject& object) {
  engine::Rigidbody& body = BodyOf(object);
  body.SetIsKinematic(true);
  return body;
}

bool IsPlayer(const engine::Collider& collider) { return collider.gameObject().CompareTag("Player"); }

namespace {
// The object is the owner: if it dies first, the wait is dropped and nothing is touched.
engine::Task<void> DestroyLater(engine::GameObject* object, double seconds) {
  co_await engine::Delay(seconds);
  object->scene().Destroy(*object);
}
}  // namespace

void DestroyAfter(engine::GameObject& object, double seconds) {
  DestroyLater(&object, seconds).BindTo(object);
}

float FadeStep(float current, float target, float deltaTime) {
  float step = 6.0f * deltaTime;
  return current < target ? std::min(target, current + step) : std::max(target, current - step);
}

void ShowFaded(engine::MeshRenderer& renderer, float opacity) {
  // Gone is not drawn at all: a blended shape of no alpha still costs its pixels.
  renderer.SetEnabled(opacity > 0.0f);
  if (opacity >= 1.0f) {
    renderer.ClearColor();
    return;
  }
  glm::vec4 color = renderer.material()->color;
  renderer.SetColor({color.x, color.y, color.z, color.w * opacity});
}
