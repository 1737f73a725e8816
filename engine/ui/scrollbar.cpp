/*
 * Turns a value in 0..1 into the anchors of a handle, and a pointer position on the track back
 * into a value. New values pass through Clean before they are stored, and UpdateVisuals then
 * writes the anchors. A press or drag reaches Set through FollowPointer and SetValue, so listeners
 * hear of it. The track is the RectTransform on the handle's parent object; without one, the
 * pointer moves nothing. OnPointerDown sets grab_, which the OnDrag calls after it rely on.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Scrollbar::Deserialize(const nlohmann::json& f) {
  DeserializeSelectable(f, {"value", "size", "numberOfSteps", "direction", "handleRect"});
  size_ = std::clamp(fields::Float(f, "size", size_), 0.0f, 1.0f);
  steps_ = fields::Int(f, "numberOfSteps", steps_);
  direction_ =
      fields::Enum(f, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, direction_);
  if (fields::Has(f, "handleRect")) handle_.SetPath(fields::String(f, "handleRect", ""));
  // Read after the step count, because Clean rounds to steps_. Stored directly, so loading does
  // not notify listeners.
  value_ = Clean(fields::Float(f, "value", value_));
  UpdateVisuals();
}

float Scrollbar::Clean(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  // N steps give N - 1 equal gaps: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. A count of 0 or
  // 1 leaves the value continuous and avoids dividing by zero.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  v = Clean(v);
  // A listener that sets the same value back stops here instead of recursing.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = steps;
  Set(value_, true);
}

void Scrollbar::SetDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handle_.Set(rect);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect();
  if (!handle) return;
  int axis = AxisOf(direction_);
  // The handle can travel over what its own length leaves free. Value 0.25 with size 0.2 gives
  // 0.2, so the anchors span 0.2..0.4, or 0.6..0.8 when reversed.
  float movement = value_ * (1.0f - size_);
  glm::vec2 min{0.0f}, max{1.0f};
  if (IsReversed(direction_)) {
    min[axis] = 1.0f - movement - size_;
    max[axis] = 1.0f - movement;
  } else {
    min[axis] = movement;
    max[axis] = movement + size_;
  }
  if (handle->anchorMin() != min || handle->anchorMax() != max) handle->SetAnchors(min, max);
}

void Scrollbar::CanvasUpdate(float dt) {
  Selectable::CanvasUpdate(dt);
  UpdateVisuals();
}

RectTransform* Scrollbar::Track(glm::vec2 screen, glm::vec2& local) {
  RectTransform* handle = handleRect();
  GameObject* area = handle ? handle->gameObject().parent() : nullptr;
  RectTransform* track = area ? area->GetComponent<RectTransform>() : nullptr;
  if (!track || !track->ScreenPointToLocal(screen, local)) return nullptr;
  return track;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Grabbing the handle keeps its offset from the finger; pressing the track jumps the handle
  // there.
  grab_ = glm::vec2(0.0f);
  RectTransform* handle = handleRect();
  glm::vec2 local;
  if (handle && handle->screenRect().Contains(e.position) && Track(e.position, local)) {
    glm::vec2 centre;
    if (Track(handle->screenCenter(), centre)) grab_ = local - centre;
    return;
  }
  FollowPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Scrollbar::FollowPointer(glm::vec2 screen) {
  glm::vec2 local;
  RectTransform* track = Track(screen, local);
  if (!track) return;
  Rect r = track->rect();
  int axis = AxisOf(direction_);
  float length = r.size()[axis];
  float room = length * (1.0f - size_);
  // A handle as long as the track has nowhere to go, and the division below needs a positive room.
  if (room <= 0.0f) return;
  float centre = local[axis] - grab_[axis];
  // Half the handle's length is taken off because value 0 puts its centre that far in. On a track
  // of 100 with size 0.2, a centre at 50 gives (50 - 10) / 80 = 0.5. Results outside 0..1 are
  // clamped by Clean.
  float v = ((centre - r.min[axis]) - length * size_ * 0.5f) / room;
  SetValue(IsReversed(direction_) ? 1.0f - v : v);
}

}  // namespace engine::ui
