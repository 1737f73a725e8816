#pragma once
// What a widget implements to receive the pointer from the canvas. The canvas gives a press to
// the nearest handler at or above the topmost raycast target that wants presses, and a drag to
// the nearest one that wants drags; both may be the same widget.
#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEventData {
  glm::vec2 position{0.0f};       // window pixels, y up
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // since the last event of this press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  /// Takes presses: down, up, and a click when released over the same handler.
  virtual bool WantsPress() const { return false; }
  /// Takes drags: begins once the pointer moves past the canvas's drag threshold.
  virtual bool WantsDrag() const { return false; }

  /// The pointer went down over this handler.
  virtual void OnPointerDown(const PointerEventData&) {}
  /// While pressed: the pointer left (false) or came back over (true) this handler.
  virtual void OnPressOver(bool) {}
  /// The pointer that went down here was released, wherever it is now.
  virtual void OnPointerUp(const PointerEventData&) {}
  /// Released over this handler, without a drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  /// Takes the mouse wheel turned over it (`notches` as Input::scrollDelta).
  virtual bool WantsScroll() const { return false; }
  virtual void OnScroll(glm::vec2 /*notches*/) {}
};

}  // namespace engine::ui
