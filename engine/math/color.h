#pragma once
// Colours as assets write them: "#RRGGBB" or "#RRGGBBAA", components in 0..1.
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

/// Parses "#RRGGBB" (alpha 1) or "#RRGGBBAA"; false, leaving `out` alone, on anything else.
bool ParseHexColor(std::string_view text, glm::vec4& out);

}  // namespace engine
