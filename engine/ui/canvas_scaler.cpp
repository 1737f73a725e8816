/*
 * Reads the scaling settings from a prefab and turns a window size into one scale factor, which
 * the canvas uses for its root transform and its size in units.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_fields.h"

namespace engine::ui {

void CanvasScaler::Deserialize(const nlohmann::json& f) {
  fields::CheckKnown(
      f, {"uiScaleMode", "scaleFactor", "referenceResolution", "screenMatchMode", "matchWidthOrHeight"},
      "CanvasScaler");
  uiScaleMode = fields::Enum(f, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, uiScaleMode);
  scaleFactor = fields::Float(f, "scaleFactor", scaleFactor);
  referenceResolution = fields::Vec2(f, "referenceResolution", referenceResolution);
  screenMatchMode =
      fields::Enum(f, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"}, screenMatchMode);
  matchWidthOrHeight = fields::Float(f, "matchWidthOrHeight", matchWidthOrHeight);
  // Checked whatever the mode, since ScaleFor returns one value as it is and divides by the other.
  if (scaleFactor <= 0.0f) fields::Fail("scaleFactor", "must be above 0");
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    fields::Fail("referenceResolution", "must be above 0 in both axes");
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // A window without area has no usable ratio, and its logarithm would not be finite.
  if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  glm::vec2 ratio = screen / referenceResolution;
  switch (screenMatchMode) {
    case MatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case MatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case MatchMode::MatchWidthOrHeight:
      break;
  }
  float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // An 800 x 2400 window against 800 x 600 has ratios 1 and 4; t = 0.5 gives 2, where a plain
  // average would give 2.5.
  return std::exp(std::log(ratio.x) + (std::log(ratio.y) - std::log(ratio.x)) * t);
}

}  // namespace engine::ui
