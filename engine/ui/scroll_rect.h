#pragma once
// Content larger than its viewport, dragged by the pointer along the allowed axes. Clamped
// content stops at its edges; elastic content can be pulled past them and springs back; with
// inertia it glides on after a flick. Bound scroll bars show and set the position.
//
// Positions are in the content's parent space (usually the viewport). The normalised position
// is 0 when the content's left (bottom) edge meets the viewport's, 1 at the other end.
//
// Prefab fields ("ScrollRect"): "content" (path from this object, e.g. "Viewport/Content"),
// "viewport" (path, "": this object), "horizontal" (true), "vertical" (true), "movementType"
// "Unrestricted" | "Elastic" (default) | "Clamped", "elasticity" (0.1 s), "inertia" (true),
// "decelerationRate" (0.135 per second), "horizontalScrollbar" and "verticalScrollbar" (paths,
// none by default).
#include <glm/glm.hpp>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/canvas_element.h"
#include "engine/ui/node_ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerHandler, public CanvasElement {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  std::string_view typeName() const override { return "ScrollRect"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  RectTransform* content() { return content_.Get(gameObject()); }
  void SetContent(RectTransform* rect) { content_.Set(rect); }
  /// The viewport, or this object's own rect.
  RectTransform* viewport();
  void SetViewport(RectTransform* rect) { viewport_.Set(rect); }
  Scrollbar* horizontalScrollbar() { return hBar_.Get(gameObject()); }
  Scrollbar* verticalScrollbar() { return vBar_.Get(gameObject()); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  /// Content units per notch of the mouse wheel.
  float scrollSensitivity = 90.0f;

  glm::vec2 normalizedPosition();
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetNormalizedPosition(glm::vec2 position);
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
  /// Moves the content, within its bounds, so `screen` (window pixels) lies inside the viewport.
  void ScrollToShow(const Rect& screen);
  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return dragging_; }

  /// The normalised position after each change.
  UiEvent<glm::vec2> onValueChanged;

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  bool WantsScroll() const override { return true; }
  /// One notch moves the content `scrollSensitivity` units, stopping at its edges.
  void OnScroll(glm::vec2 notches) override;
  void CanvasUpdate(float dt) override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  /// Fills view_ and content_ bounds in the content's parent space; false without content.
  bool UpdateBounds();
  bool ToContentParent(glm::vec2 screen, glm::vec2& local);
  /// How far the content must move to be back inside after moving by `delta`.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  /// `axis`: 0 horizontal, 1 vertical.
  void SetNormalizedAxis(int axis, float value);
  void UpdateScrollbars(glm::vec2 offset);
  void Bind(Scrollbar* bar, int& listener, int axis);
  void Unbind(Scrollbar* bar, int& listener);

  NodeRef<RectTransform> content_, viewport_;
  NodeRef<Scrollbar> hBar_, vBar_;
  Ref<Scrollbar> boundH_, boundV_;
  int hListener_ = 0, vListener_ = 0;

  Bounds view_, contentBounds_;
  Bounds prevView_, prevContent_;
  glm::vec2 prevPosition_{0.0f};
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
};

}  // namespace engine::ui
