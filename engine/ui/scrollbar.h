#pragma once
// A handle sliding along a track: its length is `size` (the visible share of the content) and
// its place `value` (0 at the start of the direction, 1 at its end). A scroll rect bound to it
// keeps both in step with its content, and follows it when the value is set.
//
// Prefab fields ("Scrollbar"), besides the selectable's: "value" (0), "size" (0.2),
// "numberOfSteps" (0: continuous), "direction" "LeftToRight" (default) | "RightToLeft" |
// "BottomToTop" | "TopToBottom", "handleRect" (path from the scroll bar's object, e.g.
// "Sliding Area/Handle").
#include <string_view>

#include "engine/ui/node_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Scrollbar : public Selectable {
 public:
  std::string_view typeName() const override { return "Scrollbar"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override { UpdateVisuals(); }

  float value() const { return value_; }
  /// Clamped to 0..1 (and stepped); listeners hear of a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float size);
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  SlideDirection direction() const { return direction_; }
  void SetDirection(SlideDirection d);
  RectTransform* handleRect() { return handle_.Get(gameObject()); }
  void SetHandleRect(RectTransform* rect);

  UiEvent<float> onValueChanged;

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void CanvasUpdate(float dt) override;

  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clean(float v) const;
  /// The pointer in the track's local space, null when there is no track.
  RectTransform* Track(glm::vec2 screen, glm::vec2& local);
  void FollowPointer(glm::vec2 screen);

  float value_ = 0.0f;
  float size_ = 0.2f;
  int steps_ = 0;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  NodeRef<RectTransform> handle_;
  glm::vec2 grab_{0.0f};  // the pointer's offset from the handle's centre at the press
};

}  // namespace engine::ui
