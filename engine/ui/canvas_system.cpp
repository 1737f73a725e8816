/*
 * Runs the listed canvases through a frame's pointer pass and drawing pass, handling key focus
 * after them in both.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void CanvasSystem::Add(Canvas& canvas) {
  // Listed twice, a canvas would be routed and drawn twice a frame.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& kept) { return !kept || kept == &canvas; });
}

void CanvasSystem::RoutePointer() {
  Input* input = scene_.service<Input>();
  // A copy: a click may open or close a page, and so enable or disable a canvas.
  std::vector<Ref<Canvas>> now = canvases_;
  // Checked at its turn, so a canvas an earlier click disabled is skipped; one added meanwhile is
  // first routed next frame.
  for (const Ref<Canvas>& canvas : now)
    if (Canvas* live = canvas.get(); live && live->isActiveAndEnabled()) live->RoutePointer(input);
  // Unscaled time keeps held-key repeats at the same pace while game time is slowed.
  if (input) focus_.Navigate(*input, scene_.time().unscaledDeltaTime);
}

void CanvasSystem::LayoutAndDraw(float dt) {
  std::vector<Ref<Canvas>> now = canvases_;
  for (const Ref<Canvas>& canvas : now)
    if (Canvas* live = canvas.get(); live && live->isActiveAndEnabled()) live->Render(dt);
  // The focused button's root canvas sizes the ring: at scale factor 2 its 6-unit gap is 12
  // pixels.
  if (Button* focused = focus_.ringShown() ? focus_.focused() : nullptr)
    if (Canvas* canvas = Canvas::RootOf(focused->gameObject()))
      if (UiPainter* painter = canvas->painter(); painter && !painter->drawsNothing())
        focus_.Draw(*painter, canvas->scaleFactor());
}

}  // namespace engine::ui
