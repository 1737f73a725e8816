// The canvas's pointer routing: the topmost raycast target under a press picks the widgets
// that get it; a click needs the release over the same press target and no drag in between.
#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {
namespace {

PointerHandler* HandlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

}  // namespace

Component* Canvas::PressTargetAt(glm::vec2 screen, Component** dragTarget) const {
  Component* press = nullptr;
  Component* drag = nullptr;
  for (GameObject* o = HitTest(screen); o && !(press && drag); o = o->parent()) {
    for (const auto& owned : o->components()) {
      Component* c = owned.get();
      PointerHandler* h = c->enabled() ? HandlerOf(c) : nullptr;
      if (!h) continue;
      if (!press && h->WantsPress()) press = c;
      if (!drag && h->WantsDrag()) drag = c;
    }
    if (o == &gameObject()) break;
  }
  if (dragTarget) *dragTarget = drag;
  return press;
}

void Canvas::ProcessInput(const Input& input) {
  // The wheel goes to the nearest scroller under the pointer; not while a press drags something.
  if (input.scrollDelta() != glm::vec2(0.0f) && !press_.active) {
    for (GameObject* o = HitTest(input.mousePosition()); o; o = o->parent()) {
      PointerHandler* taker = nullptr;
      for (const auto& owned : o->components())
        if (PointerHandler* h = owned->enabled() ? HandlerOf(owned.get()) : nullptr; h && h->WantsScroll()) {
          taker = h;
          break;
        }
      if (taker) {
        taker->OnScroll(input.scrollDelta());
        break;
      }
      if (o == &gameObject()) break;
    }
  }
  // Without a press to route, the hit targets of the last drawn frame serve; a press gets a
  // fresh layout, so it lands on what game code changed since.
  if (!input.GetMouseButtonDown(0) && !press_.active) return;
  Layout();
  glm::vec2 position = input.mousePosition();
  if (input.GetMouseButtonDown(0)) {
    if (press_.active) PointerUp(press_.lastPosition);  // a release this canvas never saw
    PointerDown(position);
  }
  if (press_.active) PointerHeld(position);
  if (press_.active && input.GetMouseButtonUp(0)) PointerUp(position);
}

void Canvas::PointerDown(glm::vec2 position) {
  Component* drag = nullptr;
  Component* press = PressTargetAt(position, &drag);
  press_ = Press{};
  press_.active = true;
  press_.pressTarget = press;
  press_.dragTarget = drag;
  press_.pressPosition = press_.lastPosition = position;
  press_.eligibleForClick = true;
  press_.over = true;
  if (PointerHandler* h = HandlerOf(press)) h->OnPointerDown({position, position, {0.0f, 0.0f}});
}

void Canvas::PointerHeld(glm::vec2 position) {
  const glm::vec2 last = press_.lastPosition;
  press_.lastPosition = position;
  PointerEventData e{position, press_.pressPosition, position - last};
  if (!press_.dragging && press_.dragTarget &&
      glm::length(position - press_.pressPosition) >= dragThreshold_) {
    // The drag starts where the finger went down, so the content follows it exactly.
    press_.dragging = true;
    press_.eligibleForClick = false;
    if (PointerHandler* h = HandlerOf(press_.dragTarget.get())) {
      h->OnBeginDrag({press_.pressPosition, press_.pressPosition, {0.0f, 0.0f}});
      e.delta = position - press_.pressPosition;
      h->OnDrag(e);
    }
  } else if (press_.dragging && position != last) {
    if (PointerHandler* h = HandlerOf(press_.dragTarget.get())) h->OnDrag(e);
  }
  if (Component* press = press_.pressTarget.get()) {
    bool over = PressTargetAt(position, nullptr) == press;
    if (over != press_.over) {
      press_.over = over;
      if (PointerHandler* h = HandlerOf(press)) h->OnPressOver(over);
    }
  }
}

void Canvas::PointerUp(glm::vec2 position) {
  Press done = press_;
  press_ = Press{};
  PointerEventData e{position, done.pressPosition, position - done.lastPosition};
  Component* press = done.pressTarget.get();
  if (PointerHandler* h = HandlerOf(press)) {
    h->OnPointerUp(e);
    if (done.eligibleForClick && done.pressTarget.get() && PressTargetAt(position, nullptr) == press)
      h->OnPointerClick(e);
  }
  if (done.dragging)
    if (PointerHandler* h = HandlerOf(done.dragTarget.get())) h->OnEndDrag(e);
}

}  // namespace engine::ui
