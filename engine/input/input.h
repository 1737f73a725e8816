#pragma once
// Pointer, touch, key and stick state as the game reads it each frame. Screen positions are in
// window pixels with the origin at the bottom left (y points up). Backends feed it; components
// read it. Keys and a stick also make a virtual drag, so whoever reads "the drag" moves the same
// way whatever the player holds.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// The actions the game answers, whichever key or button the backend maps onto them. Escape is
/// back (a phone's back button, a gamepad's B), P pauses; the four directions push the virtual
/// drag and move a page's focus; Start is the starting tap and presses the focused button; Next
/// and Previous step the focus in reading order.
enum class Key { Escape, P, Up, Down, Left, Right, Start, Next, Previous, Count };

/// How keys and a stick drag: a speed in screen heights per second, eased in and out for keys.
struct VirtualDragFeel {
  float keySpeed = 0.75f;     // screen heights per second while a direction is held
  float stickSpeed = 0.75f;   // at full deflection
  float rampSeconds = 0.15f;  // from rest to the key speed, and back
  float deadZone = 0.2f;      // of the stick's travel, read as rest
};

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// Everything a frame's readers can ask of Input, as one value: what a recording keeps and a
/// replay puts back.
struct InputState {
  struct Button {
    bool down = false, held = false, up = false;
  };
  struct KeyState {
    bool down = false;
    int held = 0;  // keys held that map onto it (W and Up both push forward)
  };
  Button buttons[3];
  KeyState keys[static_cast<int>(Key::Count)];
  glm::vec2 stick{0.0f};
  glm::vec2 pointer{0.0f};
  glm::vec2 wheel{0.0f};
  std::vector<Touch> touches;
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
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  /// The key is held (or went down and up within this frame).
  bool GetKey(Key key) const { return keys_[Index(key)].held > 0 || keys_[Index(key)].down; }
  /// Takes this frame's press of `key` away from later readers (a page's focus used it).
  void ConsumeKeyDown(Key key) { keys_[Index(key)].down = false; }
  /// The stick's deflection, each axis -1 to 1, y up; dead zone not yet applied.
  glm::vec2 stick() const { return stick_; }

  // --- The drag (pointer, keys or stick) ---------------------------------------------------
  /// A drag is on: the primary pointer is held, or keys or the stick push the virtual drag.
  bool GetDrag() const { return GetMouseButton(0) || virtualActive_; }
  /// A drag starts this frame, or passes from one device to the other: its position jumps.
  bool GetDragDown() const { return GetMouseButtonDown(0) || virtualHandover_; }
  /// Where the drag is: the pointer while it is held, else the virtual drag's point.
  glm::vec2 dragPosition() const { return GetMouseButton(0) ? pointer_ : virtualPosition_; }
  /// The starting tap: the primary pointer went down, or Start was pressed.
  bool GetTapDown() const { return GetMouseButtonDown(0) || GetKeyDown(Key::Start); }
  /// How much a drag's movement counts (a player's setting, 1 = as moved).
  float dragSensitivity() const { return dragSensitivity_; }
  void SetDragSensitivity(float k) { dragSensitivity_ = k; }
  const VirtualDragFeel& dragFeel() const { return feel_; }
  void SetDragFeel(const VirtualDragFeel& feel) { feel_ = feel; }
  /// Moves the virtual drag by `dt` seconds of the held keys and the stick; the frame loop calls
  /// it once a frame, after the events are in.
  void AdvanceVirtualDrag(float dt);
  /// The screen's height in pixels, the scale of the virtual drag's speed.
  void SetScreenHeight(float pixels) { screenHeight_ = pixels; }
  /// The player did something this frame: a press, release or key, a wheel turn, the pointer
  /// moving, or a button, key, stick or finger held.
  bool active() const;

  // --- Feeding (backends) ------------------------------------------------------------------
  InputState Snapshot() const;
  /// Replaces the whole state (a replay's frame); the touch platform flag and hit test stay.
  void Restore(const InputState& state);
  void KeyDown(Key key);
  void KeyUp(Key key);
  /// Everything let go (the window lost the keyboard, the gamepad went away).
  void ReleaseKeys();
  void SetStick(glm::vec2 deflection) { stick_ = deflection; }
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
  using Button = InputState::Button;
  using KeyState = InputState::KeyState;
  static bool Valid(int b) { return b >= 0 && b < kButtons; }
  static int Index(Key key) { return static_cast<int>(key); }
  Touch* FindTouch(int fingerId);

  Button buttons_[kButtons];
  KeyState keys_[static_cast<int>(Key::Count)];
  glm::vec2 stick_{0.0f};
  VirtualDragFeel feel_;
  float dragSensitivity_ = 1.0f;
  float screenHeight_ = 960.0f;
  glm::vec2 keyVelocity_{0.0f};  // the keys' eased share, screen heights per second
  glm::vec2 virtualPosition_{0.0f};
  bool virtualActive_ = false;
  bool virtualHandover_ = false;
  bool pointerHeldBefore_ = false;
  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerAtFrameStart_{0.0f};
  glm::vec2 wheel_{0.0f};
  std::vector<Touch> touches_;
  bool touchPlatform_ = false;
  std::function<bool(glm::vec2)> uiHitTest_;
};

}  // namespace engine
