#pragma once
// Instantiates one level at a time at the end of the chain: start platform (first level only),
// level, finish gate.
#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"

class LevelData;

class LevelCreator : public Singleton<LevelCreator> {
 public:
  glm::vec3 _lastRootPosition{0.0f};

  engine::Task<LevelData*> CreateLevel(int levelId, bool isLaunch);
  void WrapFinishNode(engine::GameObject& node, int level);

 private:
  friend class Singleton<LevelCreator>;
  LevelCreator() = default;
};
