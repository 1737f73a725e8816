#pragma once
// Placement helpers the window manager builds its layer roots with.
#include <string_view>

#include "engine/scene/game_object.h"

namespace engine::ui {
class RectTransform;
}

struct UITools {
  /// Re-parents `child` under `target` (world placement not kept); optionally resets its local
  /// pose and gives it the target's layer.
  static void AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                               bool setLayerFromParent);
  static void SetLayer(engine::Transform* target, int layer);
  static void SetLayer(engine::Transform* target, std::string_view layerName);
  /// The rect covers its whole parent.
  static void FillInCanvas(engine::ui::RectTransform* rect);
};
