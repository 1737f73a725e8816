/*
 * Turns what play changed in a level into flags and applies them to a fresh instance. The
 * constructor lists pickups and save points; Take writes one flag for each, and Restore applies
 * the flags by index to the lists of a new watch. Nothing is matched by name, so both watches have
 * to be made from the same asset, linked and untouched, for the indices to agree.
 */
#include "game/flow/level_progress.h"

#include "engine/scene/scene.h"
#include "game/actors/coin.h"
#include "game/actors/heart.h"
#include "game/actors/key.h"
#include "game/actors/save_point.h"
#include "game/flow/level_data.h"

namespace {

// A taken pickup destroys the object that carries its component.
bool IsPickup(const engine::GameObject& o) {
  return o.GetComponent<Coin>() || o.GetComponent<Key>() || o.GetComponent<Heart>();
}

bool IsReached(const SavePoint& point) { return point._rayOn && point._rayOn->activeSelf(); }

}  // namespace

LevelProgressWatch::LevelProgressWatch(engine::GameObject& root) {
  std::vector<engine::GameObject*> stack{&root};
  while (!stack.empty()) {  // pre-order, inactive parts included
    engine::GameObject& o = *stack.back();
    stack.pop_back();
    if (IsPickup(o)) pickups_.emplace_back(o);
    if (SavePoint* point = o.GetComponent<SavePoint>()) savePoints_.emplace_back(point);
    // Pushed in reverse so that the first child is popped first: with children A and B, A and its
    // whole subtree come before B.
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it) stack.push_back(it->get());
  }
}

LevelProgress LevelProgressWatch::Take(const LevelData& level) const {
  LevelProgress progress;
  progress.taken.reserve(pickups_.size());
  // A Ref turns empty once its object is gone, which is how a taken pickup shows.
  for (const auto& pickup : pickups_) progress.taken.push_back(!pickup);
  progress.reached.reserve(savePoints_.size());
  for (const auto& point : savePoints_) progress.reached.push_back(point && IsReached(*point));
  progress.bornPosition = level.bornPosition;
  progress.bornFace = level.bornFace;
  return progress;
}

void LevelProgressWatch::Restore(LevelData& level, const LevelProgress& progress) const {
  // Both sizes are checked, so an empty record removes no pickup.
  for (size_t i = 0; i < pickups_.size() && i < progress.taken.size(); ++i)
    if (engine::GameObject* pickup = pickups_[i].get(); pickup && progress.taken[i])
      pickup->scene().DestroyImmediate(*pickup);
  for (size_t i = 0; i < savePoints_.size() && i < progress.reached.size(); ++i)
    if (SavePoint* point = savePoints_[i].get(); point && progress.reached[i]) point->ShowReached();
  level.bornPosition = progress.bornPosition;
  level.bornFace = progress.bornFace;
}
