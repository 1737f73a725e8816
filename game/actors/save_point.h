#pragma once
// A save point: touched by the ball it becomes the level's respawn point and lights up. It carries
// a heart that the ball can pick up.
#include <glm/glm.hpp>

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
  /// The lit ray fades away while the camera or the ball stands inside it, where it would
  /// otherwise fill the view like a wall.
  void Update() override;
  /// Whether a world point lies within the ray's column, `margin` units around it counted in.
  bool InsideRay(glm::vec3 world, float margin) const;

  void Open();
  void Close();
  /// The reached look, without the sound of reaching it.
  void ShowReached();
  /// Back to the not-reached look; answers the "ResetSavePoint" message.
  void ResetSavePoint();

  engine::GameObject* _rayOn = nullptr;
  engine::GameObject* _sparkOn = nullptr;
  engine::GameObject* _sparkOff = nullptr;

 private:
  void CreateHeart();
  float rayFade_ = 1.0f;  // 1 fully drawn, 0 gone
};
