#pragma once
// Where a recorded run's ball was at a given level time: the ghost's path is one position every
// RunRecording::kGhostStep from the level's first tap, and the ghost moves between them.
#include <glm/glm.hpp>
#include <optional>
#include <span>

/// The position at `levelTime` (seconds since the level's first tap), between the two samples
/// around it; none before the tap, past the run's end, or for an empty path.
std::optional<glm::vec3> GhostPositionAt(std::span<const glm::vec3> path, double levelTime);
