#pragma once
// A value between two ends shown by a fill rect (and optionally a handle): the fill's anchors
// follow the value, or its fill amount when the fill is a filled image. A press or drag sets
// the value from the pointer while the slider is interactable.
//
// Prefab fields ("Slider"), besides the selectable's: "value" (0), "minValue" (0), "maxValue"
// (1), "wholeNumbers" (false), "direction" "LeftToRight" (default) | "RightToLeft" |
// "BottomToTop" | "TopToBottom", "fillRect" and "handleRect" (paths from the slider's object,
// e.g. "Fill Area/Fill"; none by default).
#include <string_view>

#include "engine/ui/node_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  std::string_view typeName() const override { return "Slider"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override { UpdateVisuals(); }

  float value() const { return value_; }
  /// Clamped (and rounded with wholeNumbers); listeners hear of a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  SlideDirection direction() const { return direction_; }
  void SetDirection(SlideDirection d);

  RectTransform* fillRect() { return fill_.Get(gameObject()); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() { return handle_.Get(gameObject()); }
  void SetHandleRect(RectTransform* rect);

  UiEvent<float> onValueChanged;

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void CanvasUpdate(float dt) override;

  /// Puts the fill and the handle where the value says.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clean(float v) const;
  void FollowPointer(glm::vec2 screen);

  float value_ = 0.0f, min_ = 0.0f, max_ = 1.0f;
  bool wholeNumbers_ = false;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  NodeRef<RectTransform> fill_, handle_;
};

/// 0 for the left-right directions, 1 for the bottom-top ones.
inline int AxisOf(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool IsReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace engine::ui
