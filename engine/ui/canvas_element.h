#pragma once
// A widget with work to do once per drawn frame (scroll motion, visuals that follow a value):
// the canvas calls it while drawing, before the object's own rect and its children are laid
// out, so whatever it moves shows in the same frame.
namespace engine::ui {

class CanvasElement {
 public:
  virtual ~CanvasElement() = default;
  /// `dt`: this frame's game time in seconds.
  virtual void CanvasUpdate(float dt) = 0;
};

}  // namespace engine::ui
