#pragma once
// Pointer and touch state as the game reads it each frame. Screen positions are in window pixels
// with the origin at the bottom left (y points up). Backends feed it; components read it.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// The few keys the game answers. A phone's back button arrives as Escape.
enum class Key { Escape, P, Count };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  /// Called once at the start of every frame, before events are fed: clears the edges.
  void BeginFrame();

  // --- Reading -----------------------------------------------------------------------------
  /// Button 0 is the primary pointer (the mouse, or the first touch on a touch screen).
  bool GetMouseButtonDown(int button) const { return Valid(button) && buttons_[button].down; }
  bool GetMouseButton(int button) const { return Valid(button) && buttons_[button].held; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && buttons_[button].up; }
  glm::vec2 mousePosition() const { return pointer_; }
  /// The mouse wheel's turn this frame, in notches: y > 0 away from the user, x > 0 to the right.
  glm::vec2 scrollDelta() const { return wheel_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  /// True on phones: the game then asks about touches rather than the mouse.
  bool isTouchPlatform() const { return touchPlatform_; }
  void SetTouchPlatform(bool touch) { touchPlatform_ = touch; }

  /// Whether a screen position lies over an interface element (answered by the UI canvas).
  bool IsOverUi(glm::vec2 screenPosition) const { return uiHitTest_ && uiHitTest_(screenPosition); }
  /// The mouse pointer, or on a touch platform the given finger, over an interface element.
  bool IsPointerOverUi(int fingerId = -1) const;
  void SetUiHitTest(std::function<bool(glm::vec2)> test) { uiHitTest_ = std::move(test); }

  /// The key went down this frame (auto-repeat not counted).
  bool GetKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
  /// The player did something this frame: a press, release or key, a wheel turn, the pointer
  /// moving, or a button or finger held down.
  bool active() const;

  // --- Feeding (backends) ------------------------------------------------------------------
  void KeyDown(Key key) { keysDown_[static_cast<int>(key)] = true; }
  void PointerMove(glm::vec2 position) { pointer_ = position; }
  /// Adds to this frame's wheel turn.
  void Scroll(glm::vec2 notches) { wheel_ += notches; }
  void ButtonDown(int button, glm::vec2 position);
  void ButtonUp(int button, glm::vec2 position);
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId, glm::vec2 position);

  static constexpr int kButtons = 3;

 private:
  struct Button {
    bool down = false, held = false, up = false;
  };
  static bool Valid(int b) { return b >= 0 && b < kButtons; }
  Touch* FindTouch(int fingerId);

  Button buttons_[kButtons];
  bool keysDown_[static_cast<int>(Key::Count)] = {};
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerAtFrameStart_{0.0f};
  glm::vec2 wheel_{0.0f};
  std::vector<Touch> touches_;
  bool touchPlatform_ = false;
  std::function<bool(glm::vec2)> uiHitTest_;
};

}  // namespace engine
