#pragma once
// The seams between the frame loop and the engine's subsystems. Each subsystem implements the
// one it needs; the loop calls whichever are installed.

namespace engine {

/// Platform events of one frame: input state and app notifications.
struct AppEvents {
  bool quitRequested = false;
  bool pauseChanged = false;
  bool paused = false;
  bool focusChanged = false;
  bool focused = true;
};

/// Window and input backend: polls the platform once per frame.
class PlatformSystem {
 public:
  virtual ~PlatformSystem() = default;
  virtual AppEvents PollEvents() = 0;
};

/// Rigid-body world: one fixed step, contact and trigger callbacks dispatched after it.
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void Step(float dt) = 0;
  /// Poses of interpolated bodies for rendering; alpha = leftover time / fixed step.
  virtual void Interpolate(float alpha) = 0;
};

/// Coroutine tasks and routines waiting for time, frames or the end of the frame.
class TaskSystem {
 public:
  virtual ~TaskSystem() = default;
  virtual void RunDue() = 0;
  virtual void RunEndOfFrame() = 0;
};

/// Tweens of transforms and values.
class TweenSystem {
 public:
  virtual ~TweenSystem() = default;
  virtual void Tick(float dt) = 0;
};

/// The interface on top of the scene: takes the pointer as soon as the platform's events are in,
/// and lays out and draws once every object has moved for the frame.
class InterfaceSystem {
 public:
  virtual ~InterfaceSystem() = default;
  virtual void RoutePointer() = 0;
  virtual void LayoutAndDraw(float dt) = 0;
};

/// Draws the scene and presents the frame.
class RenderSystem {
 public:
  virtual ~RenderSystem() = default;
  virtual void Render() = 0;
};

}  // namespace engine
