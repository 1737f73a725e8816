#include "game/bot/hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/euler.h"

float Hand::Gaussian() {
  // Box-Muller; 1 - u keeps the logarithm away from zero.
  float u = 1.0f - random_.Value01(), v = random_.Value01();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * std::numbers::pi_v<float> * v);
}

glm::vec2 Hand::Stroke(glm::vec2 planned, double now) {
  if (limits_.decisionsPerSecond <= 0.0f && limits_.directionSigma <= 0.0f && limits_.lengthSigma <= 0.0f)
    return planned;
  // A hair of slack: frame times do not add up to a fifth of a second exactly.
  if (limits_.decisionsPerSecond > 0.0f && now < nextChange_ - 1e-6) return held_;
  float turn = glm::radians(limits_.directionSigma * Gaussian());
  float length = std::max(0.0f, 1.0f + limits_.lengthSigma * Gaussian());
  float c = std::cos(turn), s = std::sin(turn);
  held_ = length * glm::vec2(c * planned.x - s * planned.y, s * planned.x + c * planned.y);
  if (limits_.decisionsPerSecond > 0.0f) nextChange_ = now + 1.0 / limits_.decisionsPerSecond;
  return held_;
}
