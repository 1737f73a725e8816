#pragma once
// How prefab fields that name a material (a renderer's, a camera's skybox) turn into one: an
// asset key goes through the installed lookup, an inline object is parsed on the spot.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine {

using MaterialLookup = std::function<std::shared_ptr<Material>(const std::string& key)>;

/// The asset layer installs its lookup; until then a key is a ".mat" file path, loaded once.
void SetMaterialLookup(MaterialLookup lookup);
std::shared_ptr<Material> LookupMaterial(const std::string& key);

/// A field holding a key or an inline material object; errors name `field`.
std::shared_ptr<Material> MaterialFromField(const nlohmann::json& value, std::string_view field);

}  // namespace engine
