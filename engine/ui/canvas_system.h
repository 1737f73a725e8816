#pragma once
// Drives the scene's canvases as two named steps of the frame: the pointer routed right after the
// platform's events, layout and drawing right after the late update. Installed as a scene service
// and a frame loop system; a canvas that finds it leaves its Update and LateUpdate hooks idle.
// The keys' focus moves right after the pointer, and its ring is drawn over every canvas.
#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/systems.h"
#include "engine/ui/focus_navigator.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;

class CanvasSystem : public InterfaceSystem {
 public:
  explicit CanvasSystem(Scene& scene) : scene_(scene) {}

  /// Called by a canvas as it is enabled and disabled; the canvases run in the order they came.
  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

  void RoutePointer() override;
  void LayoutAndDraw(float dt) override;
  FocusNavigator& focus() { return focus_; }

 private:
  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;
  FocusNavigator focus_;
};

}  // namespace engine::ui
