#pragma once
// Puts a part of the scene to sleep and wakes it again. Asleep, the subtree stays in the scene
// but costs a frame nothing: its root is deactivated (no hooks; its bodies, colliders and joints
// leave the physics world) and the tweens bound to its objects are out of play, keeping their
// place in time. Wake undoes exactly what Sleep did: a root someone else had deactivated stays
// so, a tween someone else had paused stays paused.
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager;

class SubtreeSleep {
 public:
  void Sleep(GameObject& root);
  void Wake();
  bool asleep() const { return asleep_; }

 private:
  Ref<GameObject> root_;
  TweenManager* tweens_ = nullptr;  // outlives the scene's objects
  std::vector<Tween> held_;
  bool deactivated_ = false;
  bool asleep_ = false;
};

}  // namespace engine
