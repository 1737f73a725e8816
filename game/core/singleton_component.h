#pragma once
// Base of a manager that lives as a component on its own scene object in the active scene; the
// current game context (see game_context.h) keeps the handle to it. T names its object with a
// static ClassName():
//
//   class DebugOverlay : public SingletonComponent<DebugOverlay> {
//    public:
//     static std::string_view ClassName() { return "DebugOverlay"; }
//   };
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_context.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  /// The live T. On first use, or once the kept one has died, every T found in the active
  /// scene loses its object at once and a fresh object named T::ClassName() carries a new T.
  static T& Instance() {
    engine::Ref<T>& instance = Kept(GameContext::Current());
    if (T* live = instance.get()) return *live;
    std::lock_guard<std::mutex> lock(syncRoot);
    if (T* live = instance.get()) return *live;

    engine::Scene* scene = engine::Scene::Active();
    if (!scene) throw std::logic_error(std::string(T::ClassName()) + ": no active scene to live in");
    std::vector<engine::Ref<engine::GameObject>> stale;
    for (T* found : scene->FindObjectsOfType<T>(true)) stale.emplace_back(found->gameObject());
    for (auto& object : stale)  // one object may hold several, or sit under another
      if (object) scene->DestroyImmediate(*object);

    engine::GameObject& object = scene->CreateObject(std::string(T::ClassName()));
    // Added while inactive and woken once stored, so its Awake already finds itself here.
    object.SetActive(false);
    T& made = object.AddComponent<T>();
    instance = engine::Ref<T>(&made);
    scene->DontDestroyOnLoad(object);
    object.SetActive(true);
    return made;
  }

  std::string_view typeName() const override { return T::ClassName(); }

 protected:
  SingletonComponent() = default;

 private:
  /// The context's handle to its T, made empty on first use. Only the main thread makes one.
  static engine::Ref<T>& Kept(GameContext& context) {
    static const GameContext::Slot slot = GameContext::NewSlot();
    if (void* kept = context.Get(slot)) return *static_cast<engine::Ref<T>*>(kept);
    auto* kept = new engine::Ref<T>();
    context.Put(slot, kept, [](void* object) { delete static_cast<engine::Ref<T>*>(object); });
    return *kept;
  }
  static inline std::mutex syncRoot;
};
