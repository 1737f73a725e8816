#pragma once
// One typed load by key from the asset store of the active scene; completes on a later frame.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "engine/tasks/task.h"
#include "game/core/singleton.h"

class ResManager : public Singleton<ResManager> {
 public:
  template <class T>
  engine::Task<std::shared_ptr<const T>> LoadAssetAsync(std::string key) {
    return store().LoadAsync<T>(std::move(key));
  }

  engine::AssetStore& store() const {
    engine::Scene* scene = engine::Scene::Active();
    engine::AssetStore* store = scene ? scene->service<engine::AssetStore>() : nullptr;
    if (!store) throw std::logic_error("no asset store in the active scene");
    return *store;
  }

 private:
  friend class Singleton<ResManager>;
  ResManager() = default;
};
