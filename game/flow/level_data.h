#pragma once
// The per-level component on a level's root: the born point and its facing, the wiring of the
// level's children by name, save points and the skip-ahead.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

class LevelData : public engine::Component {
 public:
  std::string_view typeName() const override { return "LevelData"; }
  void Awake() override;

  glm::vec3 bornPosition{0.0f};
  glm::vec3 bornFace{0.0f, 0.0f, 1.0f};
  int levelId = 0;

  /// Gives every direct child of the root its behaviour by name; once per level instance.
  void Link();
  /// Receives the "OnSavePoint" message: [world position, world up axis] of the save point.
  void OnSavePoint(const engine::MessageArgs& args);
  /// The HUD's skip: to the next save point, or on to the next level.
  void JumpToNextSavePoint();
  /// The born point back to the level start; every save point back to its not-reached look.
  void ResetLevelPoint();

 private:
  void LinkByName(engine::GameObject& child);
};
