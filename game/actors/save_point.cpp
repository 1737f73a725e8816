/*
 * Runs a save point from touch to reset. Awake binds the three look nodes that the later methods
 * switch. When the player enters, a message carries the position and up vector up the hierarchy,
 * then the lit look replaces the unlit one. While the ray is active, Update fades it out around
 * the camera or the ball and back in once both have left.
 */
#include "game/actors/save_point.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/instantiate.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/actors/actor_util.h"
#include "game/actors/heart.h"
#include "game/core/game_object_holder.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/sound_manager.h"

const NodeBindings<SavePoint>& SavePoint::Bindings() {
  static const NodeBindings<SavePoint> table{
      NodeField<SavePoint>("_rayOn", &SavePoint::_rayOn, NodePath(std::nullopt, "RayOn")),
      NodeField<SavePoint>("_sparkOn", &SavePoint::_sparkOn, NodePath(std::nullopt, "Sparkles On")),
      NodeField<SavePoint>("_sparkOff", &SavePoint::_sparkOff, NodePath(std::nullopt, "Sparkles Off")),
  };
  return table;
}

void SavePoint::Awake() {
  HandleMessage("ResetSavePoint", [this](const engine::MessageArgs&) { ResetSavePoint(); });
  NodePath::LinkNode(*this);
  KinematicBody(gameObject());
  CreateHeart();
}

void SavePoint::CreateHeart() {
  const PrefabRef& heart = GameObjectHolder::Instance().heart;
  // Without the template the save point still works, only without a heart.
  if (!heart) {
    engine::Log("SavePoint: the heart template is not loaded");
    return;
  }
  // The offset is added in world space, so the heart sits one unit straight up even from a tilted
  // save point.
  engine::GameObject& copy = engine::Instantiate(
      scene(), *heart, &gameObject(), transform().position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  copy.transform().SetLocalScale(glm::vec3(1));
  copy.AddComponent<Heart>();
}

void SavePoint::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  engine::Log("save");
  gameObject().SendMessageUpwards("OnSavePoint", {transform().position(), transform().up()});
  Open();
}

void SavePoint::Open() {
  SoundManager::Instance().PlaySpawnPoint();
  ShowReached();
}

void SavePoint::ShowReached() {
  _rayOn->SetActive(true);
  _sparkOn->SetActive(true);
  _sparkOff->SetActive(false);
}

void SavePoint::Close() {
  _rayOn->SetActive(false);
  _sparkOn->SetActive(false);
  _sparkOff->SetActive(true);
}

// Only the look goes back: a heart already taken is not created again.
void SavePoint::ResetSavePoint() { Close(); }

bool SavePoint::InsideRay(glm::vec3 world, float margin) const {
  if (!_rayOn) return false;
  auto* filter = _rayOn->GetComponent<engine::MeshFilter>();
  float radius = 0.5f, height = 1.0f;
  if (filter && filter->primitive()) {
    radius = filter->primitive()->radius;
    height = filter->primitive()->height;
  }
  const engine::Transform& ray = _rayOn->transform();
  glm::vec3 scale = ray.lossyScale();
  // The inverse transform divides the scale out; multiplying it back lets the margin count in
  // world units. With radius 0.5, height 1, scale (2, 4, 2) and margin 0.6, the point must lie
  // within 1.6 of the axis and 2.6 of the middle.
  glm::vec3 local = ray.InverseTransformPoint(world) * scale;  // local axes, world units
  float r = radius * std::max(scale.x, scale.z);
  return std::hypot(local.x, local.z) < r + margin && std::abs(local.y) < height * 0.5f * scale.y + margin;
}

void SavePoint::Update() {
  if (!_rayOn || !_rayOn->activeSelf()) {
    rayFade_ = 1.0f;
    return;
  }
  constexpr float kCameraMargin = 0.6f;  // the near plane and a little air
  constexpr float kBallMargin = 0.5f;
  bool inside = false;
  if (const engine::Camera* camera = engine::Camera::Main(scene()))
    inside = InsideRay(camera->transform().position(), kCameraMargin);
  // Either one inside is enough; a missing camera or ball counts as outside.
  if (engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get())
    inside = inside || InsideRay(ball->transform().position(), kBallMargin);
  float target = inside ? 0.0f : 1.0f;
  float fade = FadeStep(rayFade_, target, scene().time().deltaTime);
  // While the fade does not change, the renderer is left alone.
  if (fade == rayFade_) return;
  rayFade_ = fade;
  if (auto* renderer = _rayOn->GetComponent<engine::MeshRenderer>()) ShowFaded(*renderer, fade);
}
