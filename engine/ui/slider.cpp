/*
 * Holds a value between two ends and shows it through the anchors or fill amount of a fill rect
 * and the anchors of a handle. Changes go through Clean and Set, which stores the value, updates
 * the visuals and then notifies if asked. Drawing and pointer input both work on the normalized
 * 0..1 position, so the range and direction matter just at the conversions. FollowPointer measures
 * the pointer along the parent of the handle or fill, so that parent needs a RectTransform.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Slider::Deserialize(const nlohmann::json& f) {
  DeserializeSelectable(
      f, {"value", "minValue", "maxValue", "wholeNumbers", "direction", "fillRect", "handleRect"});
  min_ = fields::Float(f, "minValue", min_);
  max_ = fields::Float(f, "maxValue", max_);
  wholeNumbers_ = fields::Bool(f, "wholeNumbers", wholeNumbers_);
  direction_ =
      fields::Enum(f, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, direction_);
  if (fields::Has(f, "fillRect")) fill_.SetPath(fields::String(f, "fillRect", ""));
  if (fields::Has(f, "handleRect")) handle_.SetPath(fields::String(f, "handleRect", ""));
  // Comes after the range and wholeNumbers because Clean uses them; a value of 5 read before a
  // maxValue of 10 would be cut to the default 1.
  value_ = Clean(fields::Float(f, "value", value_));
  UpdateVisuals();
}

float Slider::Clean(float v) const {
  // The ends may be given in falling order, while std::clamp needs the lower bound first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clean(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no position to speak of, and the division below would be by zero.
  if (max_ == min_) return 0.0f;
  // Also works for a falling range: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * n); }

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set returns early when the value itself is unchanged, yet its place may have moved: 5 sits at
  // 0.5 in 0..10 but at 0.25 in 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  // Cleans the current value again, so turning rounding on moves 2.6 to 3 and tells the listeners.
  Set(value_, true);
}

void Slider::SetDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_.Set(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_.Set(rect);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = AxisOf(direction_);
  bool reversed = IsReversed(direction_);
  float n = normalizedValue();
  if (RectTransform* fill = fillRect()) {
    glm::vec2 min{0.0f}, max{1.0f};
    Image* image = fill->gameObject().GetComponent<Image>();
    // A filled image keeps its anchors across the whole area and shows the value by its fill
    // amount; shrinking the anchors too would apply the value twice.
    if (image && image->type() == Image::Type::Filled)
      image->SetFillAmount(n);
    else if (reversed)
      min[axis] = 1.0f - n;
    else
      max[axis] = n;
    if (fill->anchorMin() != min || fill->anchorMax() != max) fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect()) {
    glm::vec2 min{0.0f}, max{1.0f};
    // Both anchors meet at one point on the sliding axis, so the handle's length there does not
    // depend on the value. At 0.3 reversed, that point is 0.7.
    min[axis] = max[axis] = reversed ? 1.0f - n : n;
    if (handle->anchorMin() != min || handle->anchorMax() != max) handle->SetAnchors(min, max);
  }
}

void Slider::CanvasUpdate(float dt) {
  Selectable::CanvasUpdate(dt);
  UpdateVisuals();
}

void Slider::FollowPointer(glm::vec2 screen) {
  // The value comes from where the pointer is along the area the fill or handle moves in.
  RectTransform* moving = handleRect() ? handleRect() : fillRect();
  if (!moving) return;
  GameObject* area = moving->gameObject().parent();
  RectTransform* areaRect = area ? area->GetComponent<RectTransform>() : nullptr;
  if (!areaRect) return;
  glm::vec2 local;
  if (!areaRect->ScreenPointToLocal(screen, local)) return;
  Rect r = areaRect->rect();
  int axis = AxisOf(direction_);
  // A collapsed area gives no usable position and would divide by zero.
  if (r.size()[axis] <= 0.0f) return;
  float n = std::clamp((local[axis] - r.min[axis]) / r.size()[axis], 0.0f, 1.0f);
  SetNormalizedValue(IsReversed(direction_) ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine::ui
