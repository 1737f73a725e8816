#pragma once
// One frame of the game, in order. Subsystems plug in through the interfaces of systems.h.
#include "engine/runtime/systems.h"
#include "engine/scene/scene.h"

namespace engine {

struct FrameLoopSystems {
  PlatformSystem* platform = nullptr;
  PhysicsSystem* physics = nullptr;
  TaskSystem* tasks = nullptr;
  TweenSystem* tweens = nullptr;
  RenderSystem* renderer = nullptr;
  /// Pointer routing after the events, layout and drawing after the late update.
  InterfaceSystem* ui = nullptr;
};

class FrameLoop {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// Fixed steps one frame may catch up on; the rest of a long stall is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  FrameLoop(Scene& scene, FrameLoopSystems systems) : scene_(scene), systems_(systems) {}

  /// Runs one frame of `dt` seconds, times the scene's time scale, of game time. Returns false
  /// once quit was requested (by the platform or the scene).
  bool Frame(float dt);
  /// Tells every component that the app quits; call once, before tearing down.
  void Quit();

  Scene& scene() { return scene_; }
  FrameLoopSystems& systems() { return systems_; }
  /// Fixed steps run by the last frame.
  int lastFixedSteps() const { return lastFixedSteps_; }

 private:
  void HandleAppEvents(const AppEvents& events);
  void FixedSteps(float dt);

  Scene& scene_;
  FrameLoopSystems systems_;
  double accumulator_ = 0.0;
  int lastFixedSteps_ = 0;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
};

}  // namespace engine
