#pragma once
// Registers the interface components under their type names, so pages (prefabs) can carry
// them: "RectTransform", "Canvas", "CanvasScaler", "Image", "RawImage", "Text", "Button",
// "Slider", "Scrollbar", "ScrollRect", "Mask".
#include "engine/scene/component_registry.h"

namespace engine::ui {

void RegisterUiComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine::ui
