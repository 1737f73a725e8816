#pragma once

namespace engine {

/// Game time as the components see it; advanced by the frame loop.
struct Time {
  float deltaTime = 0.0f;          // this frame's game time
  float unscaledDeltaTime = 0.0f;  // this frame's time before the time scale (menus in a pause)
  double time = 0.0;               // game time since the start, at the beginning of this frame
  float fixedDeltaTime = 0.02f;    // physics step
  double fixedTime = 0.0;          // game time of the current fixed step
  bool inFixedStep = false;        // true while fixed updates and physics run
  long long frameCount = 0;        // frames begun so far
  float timeScale = 1.0f;          // game time per frame time; 0 holds the game still (a pause)
};

}  // namespace engine
