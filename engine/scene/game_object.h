#pragma once
// A scene object: name, tag, layer, active flag, a transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/hooks.h"
#include "engine/scene/message.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activating runs Awake (first time) and OnEnable below; deactivating runs OnDisable.
  void SetActive(bool active);
  /// Marked for destruction at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // --- Hierarchy ---------------------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (null: to the scene root), at the end of its children.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  /// Direct child by name, first in child order.
  GameObject* FindChild(std::string_view name) const;
  /// Depth-first, pre-order search of this object and its descendants by name.
  GameObject* FindDeep(std::string_view name);
  /// "/"-separated direct-child names from this object.
  GameObject* FindPath(std::string_view path) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const GameObject& ancestor) const;
  /// "root/child/grandchild", for logs and errors.
  std::string HierarchyPath() const;

  // --- Components --------------------------------------------------------------------------
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), FrameHooksOf<T>());
    return ref;
  }
  /// Adds an already made component; `hooks` as FrameHooksOf<ItsType>().
  Component& Attach(std::unique_ptr<Component> component, unsigned hooks);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth-first; inactive ones when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- Messages ----------------------------------------------------------------------------
  /// To the components of this object only. True when someone answered.
  bool SendMessage(std::string_view name, const MessageArgs& args = {});
  /// To this object and then each ancestor.
  bool SendMessageUpwards(std::string_view name, const MessageArgs& args = {});
  /// To this object and its whole subtree, depth-first.
  bool BroadcastMessage(std::string_view name, const MessageArgs& args = {});

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  void PropagateActivation(bool becameActive);
  void DetachFromParent(std::unique_ptr<GameObject>& out);
  std::vector<std::unique_ptr<GameObject>>& siblings();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
