#pragma once
// The scene: owns the root objects, runs the per-frame hooks of their components in creation
// order, defers destruction to the end of the frame, and hands out the engine's services.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene the game plays in, one per context (engine/core/context.h); set by whoever runs it
  /// (the runtime, a test). Null with no context live.
  static Scene* Active();
  static void SetActive(Scene* scene);

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // --- Objects -----------------------------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  /// Active object by name, or by "/" path from a root object ("CameraHolder/Main Camera").
  GameObject* Find(std::string_view nameOrPath) const;
  /// Every object, depth-first in root order; inactive ones too.
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  /// At the end of this frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Right now; the caller must not be inside the destroyed object's own hooks.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  /// Kept when scenes change; this game has one scene, so only recorded.
  void DontDestroyOnLoad(GameObject& object);

  // --- Frame phases, called by the frame loop ----------------------------------------------
  void RunFixedUpdate();
  /// Starts what is pending, then updates.
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();
  /// The game's own way out, as a window's close: the frame loop ends after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- Services ----------------------------------------------------------------------------
  /// Engine services (physics world, input, audio, tasks, tweens...), not owned.
  template <class T>
  void SetService(T* service) {
    if (service)
      services_[std::type_index(typeid(T))] = service;
    else
      services_.erase(std::type_index(typeid(T)));
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// Number of live objects, for benchmarks and tests.
  size_t objectCount() const { return objectCount_; }

 private:
  friend class GameObject;
  friend class Component;

  // A hook list holds only the components whose OnEnable has run, in creation order, so
  // deactivated parts of the scene cost a frame nothing. Entries of components that left are
  // nulled and compacted after the pass; one listed during a pass takes its place in the order.
  struct HookEntry {
    uint64_t serial;
    Component* component;
  };
  struct HookList {
    std::vector<HookEntry> entries;
    size_t cursor = 0;  // the entry being visited while a pass runs over the list
    bool running = false;
  };

  void Register(Component& component);
  void Unregister(Component& component);
  /// The component's OnEnable is about to run, or its OnDisable: it joins or leaves the lists.
  void Listed(Component& component);
  void Unlisted(Component& component);
  static std::vector<HookEntry>::iterator BySerial(HookList& list, uint64_t serial);
  void Insert(HookList& list, Component& component);
  void Remove(HookList& list, Component& component);
  void CompactLists();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunHook(HookList& list, void (Component::*hook)());

  Time time_;
  bool quitRequested_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
  HookList pendingStart_;
  HookList updates_;
  HookList lateUpdates_;
  HookList fixedUpdates_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::unordered_map<std::type_index, void*> services_;
  size_t objectCount_ = 0;
  uint64_t nextSerial_ = 1;
  bool listsDirty_ = false;  // entries left as null, compacted after a pass
  int iterating_ = 0;
};

}  // namespace engine
