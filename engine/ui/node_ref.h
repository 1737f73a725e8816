#pragma once
// A widget's reference to a component on another object of its page, written in prefabs as a
// path from the widget's own object ("Fill Area/Fill", "../Scrollbar", "" for the object
// itself). Resolved on first use, since children are created after the widget's fields are read.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/game_object.h"

namespace engine::ui {

/// "/"-separated names of direct children, ".." for the parent; null when a step misses.
GameObject* FindRelative(GameObject& from, std::string_view path);

template <class T>
class NodeRef {
 public:
  NodeRef() = default;
  explicit NodeRef(std::string path) : path_(std::move(path)), set_(true) {}

  /// The target, found from `owner` on first use (again if it died); null when there is none.
  T* Get(GameObject& owner) {
    if (T* t = ref_.get()) return t;
    if (!set_) return nullptr;
    if (GameObject* o = FindRelative(owner, path_)) ref_ = o->GetComponent<T>();
    return ref_.get();
  }
  void SetPath(std::string path) {
    path_ = std::move(path);
    set_ = true;
    ref_ = nullptr;
  }
  /// Points straight at `target` (null: no target).
  void Set(T* target) {
    ref_ = target;
    set_ = false;
    path_.clear();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool set_ = false;
  Ref<T> ref_;
};

}  // namespace engine::ui
