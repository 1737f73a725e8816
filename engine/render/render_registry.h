#pragma once
// The render components that are enabled right now, so a renderer walks short lists instead of
// the scene tree. Components join in OnEnable and leave in OnDisable.
#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;

template <class T>
class EnabledList {
 public:
  void Add(T* item, size_t& slot) {
    if (slot < items_.size() && items_[slot] == item) return;
    slot = items_.size();
    items_.push_back(item);
  }
  /// `slot` is the one Add filled in; the last item moves into the gap.
  void Remove(size_t& slot) {
    if (slot >= items_.size()) return;
    T* last = items_.back();
    items_[slot] = last;
    SlotOf(last) = slot;
    items_.pop_back();
    slot = size_t(-1);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  static size_t& SlotOf(T* item) { return item->registrySlot_; }
  std::vector<T*> items_;
};

struct RenderRegistry {
  EnabledList<MeshRenderer> renderers;
  EnabledList<Camera> cameras;
  EnabledList<Light> lights;
  EnabledList<RenderSettings> settings;

  static RenderRegistry& Global();
};

}  // namespace engine
