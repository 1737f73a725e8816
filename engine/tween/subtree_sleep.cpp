/*
 * Sleep gathers the root, its descendants and their components, has the tween manager hold the
 * tweens bound to them, then deactivates the root; Wake reverses this from the saved state, root
 * first, tweens second.
 */
#include "engine/tween/subtree_sleep.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void SubtreeSleep::Sleep(GameObject& root) {
  // The members can describe only one sleep, so an earlier subtree is woken before they are
  // overwritten.
  if (asleep_) Wake();
  root_ = Ref<GameObject>(root);
  asleep_ = true;
  tweens_ = root.scene().service<TweenManager>();
  if (TweenManager* tweens = tweens_) {
    std::vector<const Object*> objects;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      objects.push_back(o);
      for (auto& c : o->components()) objects.push_back(c.get());
      for (auto& child : o->children()) stack.push_back(child.get());
    }
    held_ = tweens->Hold(objects);
  }
  deactivated_ = root.activeSelf();
  if (deactivated_) root.SetActive(false);
}

void SubtreeSleep::Wake() {
  if (!asleep_) return;
  // Cleared before the root is reactivated, so a Wake called from within that returns at once.
  asleep_ = false;
  if (GameObject* root = root_.get(); root && deactivated_) root->SetActive(true);
  deactivated_ = false;
  if (tweens_) tweens_->Resume(held_);  // those whose objects died meanwhile end at once
  held_.clear();
}

}  // namespace engine
