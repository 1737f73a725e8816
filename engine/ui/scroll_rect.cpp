/*
 * Moves a content rect behind a viewport in response to drags, the wheel, scroll bars and requests
 * to show an area, and lets it glide or spring back afterwards. Positions and bounds are compared
 * in the space of the content's parent. UpdateBounds measures there first, CalculateOffset then
 * tells how far a move would leave the edge, and SetContentPosition applies the result.
 * CanvasUpdate advances the free motion, estimates the drag speed and, when something has changed,
 * updates the bars and tells the listeners. The cached bounds are shared by these steps, so they
 * must be refreshed before an offset is calculated.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {
namespace {

/// How far past the edge the content shows when pulled `overStretching` past it.
float RubberDelta(float overStretching, float viewSize) {
  // The result grows ever more slowly and stays below the view size: with a view of 100, a pull of
  // 20 shows about 9.9 and a pull of 100 about 35.5. The guard avoids dividing by an empty view.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target`, as game engines smooth values.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // This approximates exp(-x), which keeps the spring stable for long frames. From 0 towards 10
  // with a smooth time and dt of 0.1, x is 2, e is about 0.147 and the step ends near 5.6.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the target from either side. It then lands exactly on the target
  // with no speed, so the spring does not swing around it.
  if ((originalTo - current > 0.0f) == (out > originalTo)) {
    out = originalTo;
    velocity = dt > 0.0f ? (out - originalTo) / dt : 0.0f;
  }
  return out;
}

}  // namespace

void ScrollRect::Deserialize(const nlohmann::json& f) {
  fields::CheckKnown(f,
                     {"content", "viewport", "horizontal", "vertical", "movementType", "elasticity",
                      "inertia", "decelerationRate", "horizontalScrollbar", "verticalScrollbar"},
                     "ScrollRect");
  // The path is set only when the field is present, because an empty path is a valid reference to
  // this object itself. Without a viewport path, viewport() falls back to this object's own rect.
  if (fields::Has(f, "content")) content_.SetPath(fields::String(f, "content", ""));
  if (fields::Has(f, "viewport")) viewport_.SetPath(fields::String(f, "viewport", ""));
  horizontal = fields::Bool(f, "horizontal", horizontal);
  vertical = fields::Bool(f, "vertical", vertical);
  movementType = fields::Enum(f, "movementType", {"Unrestricted", "Elastic", "Clamped"}, movementType);
  elasticity = fields::Float(f, "elasticity", elasticity);
  inertia = fields::Bool(f, "inertia", inertia);
  decelerationRate = fields::Float(f, "decelerationRate", decelerationRate);
  if (fields::Has(f, "horizontalScrollbar")) hBar_.SetPath(fields::String(f, "horizontalScrollbar", ""));
  if (fields::Has(f, "verticalScrollbar")) vBar_.SetPath(fields::String(f, "verticalScrollbar", ""));
}

RectTransform* ScrollRect::viewport() {
  if (RectTransform* v = viewport_.Get(gameObject())) return v;
  return gameObject().GetComponent<RectTransform>();
}

// --- Scroll bars -----------------------------------------------------------------------------

void ScrollRect::Bind(Scrollbar* bar, int& listener, int axis) {
  if (!bar) return;
  // The listener holds a Ref instead of a raw pointer, so a bar that outlives this view finds null
  // and does nothing.
  Ref<ScrollRect> self(this);
  listener = bar->onValueChanged.AddListener([self, axis](float v) {
    if (ScrollRect* s = self.get()) s->SetNormalizedAxis(axis, v);
  });
}

void ScrollRect::Unbind(Scrollbar* bar, int& listener) {
  // A listener id of 0 means nothing is bound, which makes a repeated call harmless.
  if (bar && listener) bar->onValueChanged.RemoveListener(listener);
  listener = 0;
}

void ScrollRect::OnEnable() {
  // Bound while enabled, so setting a bar's value (a screen bringing a row into view) moves
  // the content at once.
  boundH_ = horizontalScrollbar();
  // The bound bars are remembered apart from the configured references, so unbinding reaches the
  // bar that was actually subscribed to even after the reference changes.
  boundV_ = verticalScrollbar();
  Bind(boundH_.get(), hListener_, 0);
  Bind(boundV_.get(), vListener_, 1);
  prevView_ = prevContent_ = Bounds{};  // the bars catch up on the next frame
}

// Besides releasing the bars, this ends a drag and drops the speed, so the content is at rest when
// the view is enabled again.
void ScrollRect::OnDisable() {
  Unbind(boundH_.get(), hListener_);
  Unbind(boundV_.get(), vListener_);
  boundH_ = boundV_ = nullptr;
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // The old bar is released before the reference is replaced. While the view is disabled only the
  // reference is stored, and OnEnable does the binding.
  Unbind(boundH_.get(), hListener_);
  hBar_.Set(bar);
  boundH_ = nullptr;
  if (isActiveAndEnabled()) {
    boundH_ = bar;
    Bind(bar, hListener_, 0);
  }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  Unbind(boundV_.get(), vListener_);
  vBar_.Set(bar);
  boundV_ = nullptr;
  if (isActiveAndEnabled()) {
    boundV_ = bar;
    Bind(bar, vListener_, 1);
  }
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
  // This call also refreshes the bounds that the lambda reads.
  glm::vec2 n = normalizedPosition();
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    float contentSize = contentBounds_.size()[axis];
    // The handle covers the visible share of the content and shrinks while it is pulled past an
    // edge: a view of 200 over content of 800 gives 0.25, and 40 past the edge gives 160 / 800 =
    // 0.2.
    float size = contentSize > 0.0f ? (view_.size()[axis] - std::abs(offset[axis])) / contentSize : 1.0f;
    bar->SetSize(std::clamp(size, 0.0f, 1.0f));
    // Setting the value silently keeps the bar's listener from moving the content again through
    // SetNormalizedAxis.
    bar->SetValueWithoutNotify(n[axis]);
  };
  update(horizontalScrollbar(), 0);
  update(verticalScrollbar(), 1);
}

// --- Bounds ----------------------------------------------------------------------------------

bool ScrollRect::ToContentParent(glm::vec2 screen, glm::vec2& local) {
  RectTransform* c = content();
  if (!c) return false;
  GameObject* parent = c->gameObject().parent();
  RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (p) return p->ScreenPointToLocal(screen, local);
  // With no RectTransform above the content, window pixels serve as the parent space, matching the
  // identity matrix in UpdateBounds.
  local = screen;
  return true;
}

bool ScrollRect::UpdateBounds() {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return false;
  // Both rects in the content's parent space.
  glm::mat4 toParent(1.0f);
  GameObject* parent = c->gameObject().parent();
  if (RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr)
    toParent = glm::inverse(p->localToScreenMatrix());
  auto boundsOf = [&](RectTransform& rt) {
    glm::vec2 corners[4];
    rt.GetWorldCorners(corners);
    // The bounds start inside out, so the first corner sets both ends.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2& corner : corners) {
      glm::vec2 local(toParent * glm::vec4(corner, 0.0f, 1.0f));
      b.min = glm::min(b.min, local);
      b.max = glm::max(b.max, local);
    }
    return b;
  };
  view_ = boundsOf(*v);
  contentBounds_ = boundsOf(*c);
  // Content smaller than the view is treated as view-sized, kept at its pivot's side.
  glm::vec2 size = contentBounds_.size();
  glm::vec2 centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
  glm::vec2 excess = view_.size() - size;
  glm::vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0.0f) {
      // The added space goes to the side away from the pivot. Content at 200..300 in a view of
      // 0..300 with its pivot at the top has an excess of 200, so its centre drops from 250 to 150
      // and the bounds become 0..300.
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = view_.size()[a];
    }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

// Returns the correction that closes the gap left at an edge if the content moved by `delta`. With
// a view of 0..100 and content of 0..300, a delta of 20 leaves a gap of 20 at the low side and
// gives -20. UpdateBounds makes the content at least view-sized, so a real gap opens on one side
// at most.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (movementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float min = contentBounds_.min[a] + delta[a], max = contentBounds_.max[a] + delta[a];
    float maxOffset = view_.max[a] - max;
    float minOffset = view_.min[a] - min;
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = content();
  if (!c) return;
  glm::vec2 now = c->anchoredPosition();
  // A locked axis keeps its present position, whatever the caller asked for.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) {
    c->SetAnchoredPosition(position);
    // Callers go on to use the bounds in the same frame, so they must follow the move.
    UpdateBounds();
  }
}

// --- Position --------------------------------------------------------------------------------

glm::vec2 ScrollRect::normalizedPosition() {
  if (!UpdateBounds()) return glm::vec2(0.0f);
  glm::vec2 out;
  for (int a = 0; a < 2; ++a) {
    // 0 puts the low edges of content and view together and 1 the high edges. A view of 0..100
    // over content of -50..250 hides 200 and gives 50 / 200 = 0.25. Content pulled past an edge
    // gives values outside 0..1.
    float hidden = contentBounds_.size()[a] - view_.size()[a];
    if (hidden <= 0.001f)
      out[a] = view_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
    else
      out[a] = (view_.min[a] - contentBounds_.min[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedAxis(0, position.x);
  SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int a, float value) {
  if (!UpdateBounds()) return;
  RectTransform* c = content();
  float hidden = contentBounds_.size()[a] - view_.size()[a];
  // The inverse of normalizedPosition: in that example 0.25 asks for a low edge at -50. The
  // difference from the present low edge is then added to the anchored position.
  float wantMin = view_.min[a] - value * hidden;
  glm::vec2 position = c->anchoredPosition();
  float next = position[a] + wantMin - contentBounds_.min[a];
  // Differences too small to matter leave both the position and the speed alone. A real move
  // writes the position directly, so it also works on an axis that is locked for dragging.
  if (std::abs(position[a] - next) > 0.01f) {
    position[a] = next;
    c->SetAnchoredPosition(position);
    velocity_[a] = 0.0f;
    UpdateBounds();
  }
}

// --- Dragging --------------------------------------------------------------------------------

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  // The start point is kept in the parent's space, so later pointer positions can be subtracted
  // from it in the same units as the content's position.
  if (!content() || !ToContentParent(e.position, pointerStart_)) return;
  UpdateBounds();
  contentStart_ = content()->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  glm::vec2 local;
  if (!dragging_ || !content() || !ToContentParent(e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than added up per event, so movement held back at
  // an edge does not build up into an error.
  glm::vec2 position = contentStart_ + (local - pointerStart_);
  glm::vec2 offset = CalculateOffset(position - content()->anchoredPosition());
  // The content is first put back on the edge. Elastic movement then gives back a damped part of
  // the overshoot, while Clamped stays there.
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view_.size()[a]);
  SetContentPosition(position);
}

// The speed is left as it is, for CanvasUpdate to carry on the glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::ScrollToShow(const Rect& screen) {
  RectTransform* c = content();
  RectTransform* view = viewport();
  if (dragging_ || !c || !view || !UpdateBounds()) return;
  Rect shown = view->screenRect();
  glm::vec2 shift(0.0f);  // window pixels the content moves by
  for (int a = 0; a < 2; ++a) {
    // An area larger than the view is aligned at its low edge. Otherwise the content moves just
    // far enough: with 100..300 shown, an area at 280..340 needs a shift of -40.
    if (screen.size()[a] > shown.size()[a] || screen.min[a] < shown.min[a])
      shift[a] = shown.min[a] - screen.min[a];
    else if (screen.max[a] > shown.max[a])
      shift[a] = shown.max[a] - screen.max[a];
  }
  if (shift == glm::vec2(0.0f)) return;
  glm::vec2 from, to;
  glm::vec2 origin = shown.center();
  // Converting two points and subtracting them turns the pixel shift into parent units, with the
  // parent's own position cancelling out.
  if (!ToContentParent(origin, from) || !ToContentParent(origin + shift, to)) return;
  glm::vec2 position = c->anchoredPosition() + (to - from);
  if (movementType != MovementType::Unrestricted)
    position += CalculateOffset(position - c->anchoredPosition());
  // Any remaining glide would carry the area away from where it was just placed.
  velocity_ = glm::vec2(0.0f);
  SetContentPosition(position);
}

void ScrollRect::OnScroll(glm::vec2 notches) {
  if (dragging_ || !content() || !UpdateBounds()) return;
  // Turning the wheel away from you shows what lies above, as in every list on a desktop. A
  // view that scrolls one way only takes either wheel axis.
  glm::vec2 step(-notches.x, -notches.y);
  // For a vertical view, a purely sideways turn of (1, 0) gives a step of (-1, 0), and its y then
  // becomes 1.
  if (vertical && !horizontal && step.y == 0.0f) step.y = -step.x;
  if (horizontal && !vertical && step.x == 0.0f) step.x = -step.y;
  glm::vec2 position = content()->anchoredPosition() + step * scrollSensitivity;
  if (movementType != MovementType::Unrestricted)
    position += CalculateOffset(position - content()->anchoredPosition());
  velocity_ = glm::vec2(0.0f);
  SetContentPosition(position);
}

void ScrollRect::CanvasUpdate(float dt) {
  RectTransform* c = content();
  if (!c || !UpdateBounds()) return;
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (dt > 0.0f) {
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
      glm::vec2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        // Past an edge the spring takes over from the glide, even with inertia off, and pulls
        // towards the position that closes the gap. Speeds below 1 are set to zero so that the
        // motion ends.
        if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
          float speed = velocity_[a];
          position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
          velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of
          // 0.25 halves the speed every half second.
          velocity_[a] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
          position[a] += velocity_[a] * dt;
        } else {
          velocity_[a] = 0.0f;
        }
      }
      // A glide can cross the edge within a frame, so the new position is corrected before it is
      // applied.
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
      SetContentPosition(position);
    }
    if (dragging_ && inertia) {
      // prevPosition_ still holds the last recorded position here, so this must run before it is
      // updated below. Blending smooths uneven pointer events, with a weight of 0.2 at a dt of
      // 0.02, and lets the speed fade when the pointer rests before release.
      glm::vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
      velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
    }
  }
  glm::vec2 position = c->anchoredPosition();
  // Bars and listeners are touched only after a change. OnEnable clears the stored bounds to bring
  // about this pass.
  if (view_ != prevView_ || contentBounds_ != prevContent_ || position != prevPosition_) {
    UpdateScrollbars(CalculateOffset(glm::vec2(0.0f)));
    onValueChanged.Invoke(normalizedPosition());
    prevView_ = view_;
    prevContent_ = contentBounds_;
    // The position stored is the one read before the listeners ran, so a move made by one of them
    // is noticed on the next update.
    prevPosition_ = position;
  }
}

}  // namespace engine::ui
