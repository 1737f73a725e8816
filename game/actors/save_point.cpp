#include "game/actors/save_point.h"

#include "engine/assets/instantiate.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/actors/actor_util.h"
#include "game/actors/heart.h"
#include "game/core/game_object_holder.h"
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
  if (!heart) {
    engine::Log("SavePoint: the heart template is not loaded");
    return;
  }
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
  _rayOn->SetActive(true);
  _sparkOn->SetActive(true);
  _sparkOff->SetActive(false);
}

void SavePoint::Close() {
  _rayOn->SetActive(false);
  _sparkOn->SetActive(false);
  _sparkOff->SetActive(true);
}

void SavePoint::ResetSavePoint() { Close(); }
