#pragma once
// A boot that stops would leave the player a world of sky and nothing to do: the window shows
// the reason instead, and the run ends with exit code 1 once the player closes it.
#include <string>

namespace engine {
class Scene;
}

/// Puts a plain error screen with `reason` over everything in `scene`.
void ShowBootFailure(engine::Scene& scene, const std::string& reason);
