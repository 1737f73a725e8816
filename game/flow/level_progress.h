#pragma once
// What play changes in a level that a fresh instance of its asset would not show: the pickups
// taken, the save points reached, the born point and its facing. A sleeping level keeps only this;
// when it is built again the fresh instance is brought back to it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"

class LevelData;
class SavePoint;

struct LevelProgress {
  std::vector<bool> taken;    // by pickup, in tree order
  std::vector<bool> reached;  // by save point, in tree order
  glm::vec3 bornPosition{0.0f};
  glm::vec3 bornFace{0.0f, 0.0f, 1.0f};
};

/// Keeps sight of the pickups (coins, keys, hearts) and save points of a level as it was built,
/// so that what play took from it can be told once they are gone.
class LevelProgressWatch {
 public:
  /// Right after the level was linked, before play touched it.
  explicit LevelProgressWatch(engine::GameObject& root);

  LevelProgress Take(const LevelData& level) const;
  /// Brings the level, as fresh as when it was watched, to `progress`.
  void Restore(LevelData& level, const LevelProgress& progress) const;

 private:
  std::vector<engine::Ref<engine::GameObject>> pickups_;
  std::vector<engine::Ref<SavePoint>> savePoints_;
};
