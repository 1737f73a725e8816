/*
 * Turns a level time into a fractional index and blends the two samples around it: at 0.1 s steps,
 * 0.25 s falls about halfway between samples 2 and 3.
 */
#include "game/replay/ghost_path.h"

#include <cmath>

#include "game/replay/run_file.h"

std::optional<glm::vec3> GhostPositionAt(std::span<const glm::vec3> path, double levelTime) {
  // Written as a negated comparison so that NaN is refused too.
  if (path.empty() || !(levelTime >= 0.0)) return std::nullopt;
  double steps = levelTime / RunRecording::kGhostStep;
  double last = static_cast<double>(path.size() - 1);
  if (steps > last) return std::nullopt;
  double whole = std::floor(steps);
  auto at = static_cast<size_t>(whole);
  if (at + 1 >= path.size()) return path.back();
  return glm::mix(path[at], path[at + 1], static_cast<float>(steps - whole));
}
