/*
 * Reads the worlds from JSON and tells which one a level belongs to. The parsing helpers throw at
 * the first bad field, with a path such as "/worlds/2/fog/color" that is built up on the way down.
 * WorldMgr runs the parser once, on first use, and turns a failure into an empty list, so its
 * callers see "no world" and not an error. Blend stands apart from the reading and mixes two
 * atmospheres that are already parsed.
 */
#include "game/data/world_data.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/assets/json_text.h"
#include "engine/render/render_fields.h"
#include "game/core/game_loader.h"
#include "game/core/res_manager.h"

namespace {

// The result refers into `object`, so the JSON must outlive it. The presence test comes first so
// that the error carries the path in `where`.
const nlohmann::json& Field(const nlohmann::json& object, const char* name, const std::string& where) {
  if (!object.is_object() || !object.contains(name))
    throw std::runtime_error(where + ": missing \"" + name + "\"");
  return object.at(name);
}

// The colour parser is not given the path, so its error is caught and thrown again with the path
// in front.
glm::vec3 Colour(const nlohmann::json& value, const std::string& where) {
  try {
    return glm::vec3(engine::render_fields::ParseColor(value));
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
}

glm::vec3 Direction(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number())
    throw std::runtime_error(where + ": expected [x, y, z]");
  glm::vec3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  // Normalising a vector of no length would divide by zero. Others may have whatever length suits
  // the file: [0, 3, 4] becomes (0, 0.6, 0.8).
  if (glm::length(v) < 1e-4f) throw std::runtime_error(where + ": a direction cannot be zero");
  return glm::normalize(v);
}

float Number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) throw std::runtime_error(where + ": expected a number");
  return value.get<float>();
}

WorldAtmosphere ParseAtmosphere(const nlohmann::json& w, const std::string& at) {
  WorldAtmosphere a;
  const nlohmann::json& sky = Field(w, "sky", at);
  a.skyTop = Colour(Field(sky, "top", at + "/sky"), at + "/sky/top");
  a.skyHorizon = Colour(Field(sky, "horizon", at + "/sky"), at + "/sky/horizon");
  a.skyBottom = Colour(Field(sky, "bottom", at + "/sky"), at + "/sky/bottom");
  // The sky's sun and the light's direction are separate fields, so the drawn disc need not stand
  // where the light comes from.
  a.sunDisc = Direction(Field(sky, "sunDirection", at + "/sky"), at + "/sky/sunDirection");
  const nlohmann::json& fog = Field(w, "fog", at);
  a.fogColor = Colour(Field(fog, "color", at + "/fog"), at + "/fog/color");
  a.fogStart = Number(Field(fog, "start", at + "/fog"), at + "/fog/start");
  a.fogEnd = Number(Field(fog, "end", at + "/fog"), at + "/fog/end");
  // Equal distances are refused too, so the fog has a depth above zero.
  if (!(a.fogEnd > a.fogStart)) throw std::runtime_error(at + "/fog: end must lie beyond start");
  const nlohmann::json& sun = Field(w, "sun", at);
  a.sunColor = Colour(Field(sun, "color", at + "/sun"), at + "/sun/color");
  a.towardsSun = Direction(Field(sun, "direction", at + "/sun"), at + "/sun/direction");
  a.sunIntensity = Number(Field(sun, "intensity", at + "/sun"), at + "/sun/intensity");
  a.ambient = Colour(Field(w, "ambient", at), at + "/ambient");
  return a;
}

}  // namespace

// `t` is not clamped; a value outside 0 to 1 runs past the two ends.
WorldAtmosphere WorldAtmosphere::Blend(const WorldAtmosphere& a, const WorldAtmosphere& b, float t) {
  auto mix = [t](auto x, auto y) { return x + (y - x) * t; };
  // A straight mix of two unit vectors is shorter than one, so it is brought back to length:
  // halfway from (1, 0, 0) to (0, 1, 0) lies (0.5, 0.5, 0), which becomes about (0.71, 0.71, 0).
  // Opposite directions cancel out halfway, and there `y` is taken.
  auto turn = [&](glm::vec3 x, glm::vec3 y) {
    glm::vec3 v = mix(x, y);
    return glm::length(v) > 1e-4f ? glm::normalize(v) : y;
  };
  WorldAtmosphere out;
  out.skyTop = mix(a.skyTop, b.skyTop);
  out.skyHorizon = mix(a.skyHorizon, b.skyHorizon);
  out.skyBottom = mix(a.skyBottom, b.skyBottom);
  out.sunDisc = turn(a.sunDisc, b.sunDisc);
  out.fogColor = mix(a.fogColor, b.fogColor);
  out.fogStart = mix(a.fogStart, b.fogStart);
  out.fogEnd = mix(a.fogEnd, b.fogEnd);
  out.sunColor = mix(a.sunColor, b.sunColor);
  out.towardsSun = turn(a.towardsSun, b.towardsSun);
  out.sunIntensity = mix(a.sunIntensity, b.sunIntensity);
  out.ambient = mix(a.ambient, b.ambient);
  return out;
}

std::vector<WorldInfo> ParseWorlds(const nlohmann::json& json) {
  const nlohmann::json& list = Field(json, "worlds", "");
  if (!list.is_array()) throw std::runtime_error("/worlds: expected a list");
  std::vector<WorldInfo> worlds;
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& w = list[i];
    // Counts from 0, so the third world is reported as "/worlds/2".
    const std::string at = "/worlds/" + std::to_string(i);
    WorldInfo info;
    auto text = [&](const nlohmann::json& v, const std::string& where) {
      if (!v.is_string()) throw std::runtime_error(where + ": expected a text");
      return v.get<std::string>();
    };
    info.key = text(Field(w, "key", at), at + "/key");
    const nlohmann::json& name = Field(w, "name", at);
    info.nameZh = text(Field(name, "zh", at + "/name"), at + "/name/zh");
    info.nameEn = text(Field(name, "en", at + "/name"), at + "/name/en");
    const nlohmann::json& first = Field(w, "firstLevel", at);
    const nlohmann::json& last = Field(w, "lastLevel", at);
    // The type tests come first, so the numbers are compared only once both are known to be
    // integers. Equal ends pass and make a world of one level.
    if (!first.is_number_integer() || !last.is_number_integer() || first.get<int>() > last.get<int>())
      throw std::runtime_error(at + ": firstLevel and lastLevel must be whole numbers in order");
    info.firstLevel = first.get<int>();
    info.lastLevel = last.get<int>();
    // The one optional field; without it the text stays empty.
    if (w.contains("signature")) info.signature = text(w.at("signature"), at + "/signature");
    const nlohmann::json& palette = Field(w, "palette", at);
    if (!palette.is_object()) throw std::runtime_error(at + "/palette: expected an object");
    // Role names are taken as they come, so a misspelt role is no error here.
    for (const auto& [role, colour] : palette.items())
      info.palette[role] = Colour(colour, at + "/palette/" + role);
    info.groundTexture = text(Field(w, "groundTexture", at), at + "/groundTexture");
    info.atmosphere = ParseAtmosphere(w, at);
    worlds.push_back(std::move(info));
  }
  return worlds;
}

const std::vector<WorldInfo>& WorldMgr::Worlds() {
  if (loaded_) return worlds_;
  // Set before the attempt, so a failed read is not repeated on every call; the list then stays
  // empty until SetWorlds replaces it.
  loaded_ = true;
  try {
    auto text = ResManager::Instance().store().Load<engine::TextAsset>(kWorldsKey);
    // Assigned only when the whole list has parsed: one bad field in one world means no worlds at
    // all.
    worlds_ = ParseWorlds(engine::ParseJson(text->text, kWorldsKey));
  } catch (const std::exception&) {
    // Without the data every level keeps the look its prefab names: nothing to report in play.
    worlds_.clear();
  }
  return worlds_;
}

// An id that is a multiple of the cycle leaves 0 and plays level 1, as do zero and negative ids.
// The cycle length plus 3 gives 3.
int WorldMgr::CycleLevel(int levelId) {
  int m = levelId % GameLoader::kLevelCycle;
  return m <= 0 ? 1 : m;
}

// Where ranges overlap, the earlier world in the list wins. The pointer leads into the stored
// list, so it must not be kept across SetWorlds.
const WorldInfo* WorldMgr::WorldOf(int levelId) {
  int level = CycleLevel(levelId);
  for (const WorldInfo& w : Worlds())
    if (level >= w.firstLevel && level <= w.lastLevel) return &w;
  return nullptr;
}

void WorldMgr::SetWorlds(std::vector<WorldInfo> worlds) {
  worlds_ = std::move(worlds);
  // Keeps the next Worlds() call from replacing this list with the file's.
  loaded_ = true;
}
