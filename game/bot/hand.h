#pragma once
// The finger that makes the strokes a pilot plans. A precise hand makes each frame's stroke
// exactly; a person's holds one stroke for a while, scattered in direction and length, before it
// turns to the next.
#include <glm/glm.hpp>

#include "engine/platform/random.h"
#include "game/bot/pilot_limits.h"

class Hand {
 public:
  Hand(const PilotLimits& limits, int seed) : limits_(limits), random_(seed) {}
  /// The drag (pixels this frame) the finger makes at `now` when the plan asks for `planned`.
  glm::vec2 Stroke(glm::vec2 planned, double now);
  /// A new run: the next stroke is decided afresh.
  void Lift() { nextChange_ = -1.0; }

 private:
  /// A normal deviate, mean 0 and spread 1.
  float Gaussian();

  PilotLimits limits_;
  engine::Random random_;
  glm::vec2 held_{0.0f};
  double nextChange_ = -1.0;
};
