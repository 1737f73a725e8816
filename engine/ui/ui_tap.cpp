/*
 * Turns a widget or its path into a screen position and presses there. Both Tap overloads go
 * through TapPoint to PressAt, so the path form differs only in its lookup, and a failure at any
 * step travels back as an empty optional that becomes false.
 */
#include "engine/ui/ui_tap.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/node_ref.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

std::optional<glm::vec2> TapPoint(Canvas& canvas, GameObject& widget) {
  if (!widget.activeInHierarchy() || Canvas::RootOf(widget) != &canvas) return std::nullopt;
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  canvas.Layout();
  auto reaches = [&](glm::vec2 p) {
    GameObject* hit = canvas.HitTest(p);
    // A hit on a descendant, such as a label lying over its button, counts as reaching the widget.
    return hit && (hit == &widget || hit->IsChildOf(widget));
  };
  Rect r = rt->screenRect();
  if (reaches(r.center())) return r.center();
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      // Samples sit at cell centres, never on the rect's edge: a width of 200 is tried at 20, 60,
      // 100, 140 and 180.
      glm::vec2 p = r.min + r.size() * glm::vec2((static_cast<float>(i) + 0.5f) / 5.0f,
                                                 (static_cast<float>(j) + 0.5f) / 5.0f);
      if (reaches(p)) return p;
    }
  return std::nullopt;
}

std::optional<glm::vec2> TapPoint(Canvas& canvas, std::string_view path) {
  GameObject* widget = FindRelative(canvas.gameObject(), path);
  if (!widget) return std::nullopt;
  return TapPoint(canvas, *widget);
}

namespace {

bool PressAt(Input& input, std::optional<glm::vec2> p) {
  if (!p) return false;
  input.ButtonDown(0, *p);
  input.ButtonUp(0, *p);
  return true;
}

}  // namespace

bool Tap(Canvas& canvas, Input& input, std::string_view path) {
  return PressAt(input, TapPoint(canvas, path));
}

bool Tap(Canvas& canvas, Input& input, GameObject& widget) {
  return PressAt(input, TapPoint(canvas, widget));
}

}  // namespace engine::ui
