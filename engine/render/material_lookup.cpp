/*
 * Resolves material references from prefab fields. String keys go to the installed lookup or,
 * while there is none, to a file cache that hands out the same shared material for repeated keys.
 */
#include "engine/render/material_lookup.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/json_fields.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so installing a lookup does not depend on
// static initialisation order.
MaterialLookup& Installed() {
  static MaterialLookup lookup;
  return lookup;
}

std::shared_ptr<Material> LoadFileOnce(const std::string& key) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The load is evaluated before the entry is created, so a load that throws leaves no null in the
  // cache.
  return cache[key] = LoadMaterialFile(key);
}

}  // namespace

void SetMaterialLookup(MaterialLookup lookup) { Installed() = std::move(lookup); }

std::shared_ptr<Material> LookupMaterial(const std::string& key) {
  return Installed() ? Installed()(key) : LoadFileOnce(key);
}

std::shared_ptr<Material> MaterialFromField(const nlohmann::json& value, std::string_view field) {
  try {
    if (value.is_string()) {
      auto m = LookupMaterial(value.get<std::string>());
      if (!m) throw std::runtime_error("no material \"" + value.get<std::string>() + "\"");
      return m;
    }
    if (value.is_object()) return ParseMaterial(value, "inline material");
  } catch (const std::exception& e) {
    json_fields::Fail(field, e.what());
  }
  json_fields::Fail(field, "expected a material key or an inline material object");
}

}  // namespace engine
