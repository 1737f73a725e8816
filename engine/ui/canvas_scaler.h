#pragma once
// How big a canvas unit is on the window. Scaling with the screen size keeps a layout made for
// a reference resolution: match-width-or-height blends, in log space, the width ratio (0) and
// the height ratio (1), so 0.5 gives the geometric mean of the two.
//
// Prefab fields ("CanvasScaler"): "uiScaleMode" "ConstantPixelSize" (default) |
// "ScaleWithScreenSize"; "scaleFactor" (constant mode, 1); "referenceResolution" [w, h]
// ([800, 600]); "screenMatchMode" "MatchWidthOrHeight" (default) | "Expand" | "Shrink";
// "matchWidthOrHeight" (0).
#include <glm/glm.hpp>
#include <string_view>

#include "engine/scene/component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

  std::string_view typeName() const override { return "CanvasScaler"; }
  void Deserialize(const nlohmann::json& fields) override;

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  /// Window pixels per canvas unit on a window of `screen` pixels.
  float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine::ui
