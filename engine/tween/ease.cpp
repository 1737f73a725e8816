/*
 * Computes easing curves from closed formulas, after clamping progress to [0, 1]. The power curves
 * share three helpers, while the others are written out in the switch with guards where a formula
 * misses its end points.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of about 10 per cent
constexpr float kBackInOut = kBack * 1.525f;

// Plain repeated multiplication; n = 0 gives 1.
float Pow(float base, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

// In/out halves of a power curve.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

}  // namespace

float EaseValue(Ease ease, float t) {
  // The circular curves rely on this too: t outside the range could make their square roots
  // negative.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to an exact 0.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      // Both ends are pinned, as neither half reaches 0 or 1 by itself.
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      // The subtracted square dominates early on, so the curve first dips below 0: t = 0.5 gives
      // about 0.338 - 0.425 = -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    // Each half works on u, which runs from 0 to 1 in the first and from -1 to 0 in the second.
    case Ease::InOutBack: {
      float u = 2 * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
  }
  // Reached only by a value that is not one of the enumerators, which then behaves as Linear.
  return t;
}

}  // namespace engine
