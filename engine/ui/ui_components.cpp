/*
 * Ties each interface component class to the string that stands for it in prefab data, in
 * whichever registry the caller passes.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::ui {

// The strings are part of the prefab format: after changing one here, pages written with the old
// name no longer match it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<Scrollbar>("Scrollbar");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<Mask>("Mask");
}

}  // namespace engine::ui
