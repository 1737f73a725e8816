#pragma once
// A save point: touched by the ball it becomes the level's respawn point and lights up. It carries
// a heart that the ball can pick up.
#include "engine/scene/component.h"
#include "game/core/node_path.h"

class SavePoint : public engine::Component {
 public:
  std::string_view typeName() const override { return "SavePoint"; }
  static const NodeBindings<SavePoint>& Bindings();

  /// Binds its looks, gives itself a kinematic body and creates its heart.
  void Awake() override;
  /// The ball saves here, every time it enters.
  void OnTriggerEnter(engine::Collider& other) override;

  void Open();
  void Close();
  /// Back to the not-reached look; answers the "ResetSavePoint" message.
  void ResetSavePoint();

  engine::GameObject* _rayOn = nullptr;
  engine::GameObject* _sparkOn = nullptr;
  engine::GameObject* _sparkOff = nullptr;

 private:
  void CreateHeart();
};
