#pragma once
// A camera's shake: an offset that jitters and dies away. Kicks do not pile up: a kick keeps the
// stronger of itself and what is left of the last one.
#include <glm/glm.hpp>

namespace engine::fx {

class CameraShake {
 public:
  /// Starts a shake of up to `amplitude` units that lasts `duration` seconds.
  void Kick(float amplitude, float duration);
  void Update(float dt);
  void Stop() { remaining_ = 0.0f; }

  bool active() const { return remaining_ > 0.0f; }
  /// The offset to add to the camera now, in its own axes; zero once the shake is over.
  glm::vec3 offset() const;
  /// How strong it is now: the amplitude, decaying to 0 at the end.
  float strength() const;

 private:
  float amplitude_ = 0.0f;
  float duration_ = 0.0f;
  float remaining_ = 0.0f;
  float clock_ = 0.0f;
};

/// A value that swells and settles back to 1: a counter that bumps, an icon that pops.
class Pulse {
 public:
  /// Starts again from the top: the scale reaches 1 + `amount` halfway through `duration`.
  void Trigger(float amount, float duration);
  void Update(float dt);
  bool active() const { return age_ < duration_; }
  float scale() const;

 private:
  float amount_ = 0.0f;
  float duration_ = 0.0f;
  float age_ = 0.0f;
};

}  // namespace engine::fx
