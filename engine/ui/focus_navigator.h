#pragma once
// Buttons without a pointer: the keys' and the gamepad's focus. The game names the subtrees
// whose buttons take the focus (the page on top, say) and which one takes it first; the
// directions move it to the nearest button that way, Next and Previous step through them in
// reading order, Start presses it. A ring shows where it is while keys or a pad are in use; the
// pointer, once used, takes over and hides it until the next key.
//
// A scope that "can rest" has a place with nothing focused (a page whose tap outside the buttons
// means something, such as starting a run): Start there is left to the game, and back (Escape)
// from a focused button returns to it.
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace engine::ui {
class Button;
class UiPainter;

struct FocusScope {
  std::vector<GameObject*> roots;  // empty: nothing takes the focus
  GameObject* first = nullptr;     // the button (or an object above it) focused on entry
  bool canRest = false;
};

class FocusNavigator {
 public:
  /// Called every frame by whoever knows what is on top; a new scope starts at its first, or
  /// where it was when another one came over it.
  void SetScope(const FocusScope& scope);
  /// This frame's keys and stick: moves, presses, and takes the keys it used.
  void Navigate(Input& input, float dt);
  /// Draws the ring over everything drawn before it.
  void Draw(UiPainter& painter, float pixelsPerUnit) const;

  Button* focused() const { return focus_.get(); }
  bool ringShown() const { return keyMode_ && focus_; }

  /// Seconds a direction is held before it repeats, and between repeats.
  static constexpr float kRepeatDelay = 0.45f;
  static constexpr float kRepeatEvery = 0.12f;

 private:
  enum class Move { None, Up, Down, Left, Right, Next, Previous };
  std::vector<Button*> Candidates() const;
  Button* FirstOf(const std::vector<Button*>& candidates) const;
  void Step(Move move);
  void FocusOn(Button* button);
  Move DirectionHeld(const Input& input) const;

  std::vector<Ref<GameObject>> roots_;
  Ref<GameObject> first_;
  bool canRest_ = false;
  Ref<Button> focus_;
  std::vector<std::pair<Ref<GameObject>, Ref<Button>>> left_;  // pages under the top one
  bool keyMode_ = false;
  glm::vec2 lastPointer_{0.0f};
  Move held_ = Move::None;
  float heldFor_ = 0.0f;
  float nextRepeat_ = 0.0f;
};

}  // namespace engine::ui
