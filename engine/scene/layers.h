#pragma once
// Collision layers by name, as in the project settings of an engine: up to 32, index 0 "Default".
#include <string>
#include <string_view>

namespace engine::layers {

/// The index of a named layer, adding the name when it is new; -1 when all 32 are taken.
int NameToLayer(std::string_view name);
/// The name of a layer index, empty when unused.
std::string LayerToName(int layer);

}  // namespace engine::layers
