/*
 * Holds the shipped world data to the rules the game relies on: level ranges without gaps, a full
 * palette, colours far enough apart, and English names that agree with the translation catalog.
 * The tests parse the JSON anew, so one that damages its copy cannot affect another. Colours are
 * compared through Lab and Distance, in a space closer to perception than raw channels. The level
 * lookup goes through the WorldMgr singleton, which is filled for its test and emptied again.
 */
#include "game/data/world_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/i18n/mo_catalog.h"
#include "game/core/game_loader.h"

namespace {

// A missing file reads as an empty string, which the JSON parser rejects with an exception, so the
// test fails instead of running on no data.
nlohmann::json ShippedJson() {
  std::ifstream in(std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets" / WorldMgr::kWorldsKey);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::vector<WorldInfo> Shipped() { return ParseWorlds(ShippedJson()); }

/// CIE L*a*b* of a colour in sRGB, 0..1 a channel: distances follow what the eye sees.
glm::vec3 Lab(glm::vec3 c) {
  // Undoes the sRGB curve, which is a straight line near black and a power above it; the matrix
  // below is valid only for linear light.
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  glm::vec3 l{lin(c.x), lin(c.y), lin(c.z)};
  // Dividing by the white point's X and Z scales white to about 1 on all three axes, which then
  // gives a lightness of 116 - 16 = 100 and no colour.
  float x = (0.4124f * l.x + 0.3576f * l.y + 0.1805f * l.z) / 0.95047f;
  float y = 0.2126f * l.x + 0.7152f * l.y + 0.0722f * l.z;
  float z = (0.0193f * l.x + 0.1192f * l.y + 0.9505f * l.z) / 1.08883f;
  // The cube root is too steep near zero, so a straight line takes over there. Black gives 16/116,
  // which makes its lightness exactly 0.
  auto f = [](float t) { return t > 216.0f / 24389 ? std::cbrt(t) : (24389.0f / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Straight-line distance in Lab; black and white are about 100 apart, which gives a scale for the
// thresholds used below.
float Distance(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d = Lab(a) - Lab(b);
  return std::sqrt(glm::dot(d, d));
}

TEST(WorldDataTest, TheWorldsCoverTheCycleInBlocksOfTenEachWithAWholeLook) {
  std::vector<WorldInfo> worlds = Shipped();
  ASSERT_GE(worlds.size(), 8u);
  // Carries the level at which the next world must begin. A world from 1 to 10 spans 10 - 1 + 1 =
  // 10 levels and sets it to 11, so a gap or an overlap shows at the following world.
  int next = 1;
  for (const WorldInfo& w : worlds) {
    EXPECT_EQ(w.firstLevel, next) << w.key;
    EXPECT_GE(w.lastLevel - w.firstLevel + 1, 10) << w.key;
    next = w.lastLevel + 1;
    EXPECT_FALSE(w.nameZh.empty() || w.nameEn.empty()) << w.key;
    EXPECT_FALSE(w.signature.empty()) << w.key;
    for (const char* role :
         {"ground", "groundAlt", "edge", "landing", "obstacle", "obstacleDark", "trampoline", "ferry",
          "crumble", "balance", "hinge", "cannon", "pipe", "savePad", "gateFloor"})
      EXPECT_TRUE(w.palette.contains(role)) << w.key << " has no " << role;
  }
  // By now the counter is one past the last world, so that world must end at kLevelCycle - 1.
  EXPECT_EQ(next, GameLoader::kLevelCycle) << "the last world ends the cycle";
  // Worlds differ from one another: no two share a ground, a sky or a fog.
  for (size_t i = 0; i < worlds.size(); ++i)
    for (size_t j = i + 1; j < worlds.size(); ++j) {
      EXPECT_GT(Distance(worlds[i].palette["ground"], worlds[j].palette["ground"]), 10.0f)
          << worlds[i].key << " " << worlds[j].key;
      // The two distances are added, so a pair of worlds may share a sky if their fogs differ
      // enough, or the reverse.
      EXPECT_GT(Distance(worlds[i].atmosphere.skyHorizon, worlds[j].atmosphere.skyHorizon) +
                    Distance(worlds[i].atmosphere.fogColor, worlds[j].atmosphere.fogColor),
                10.0f)
          << worlds[i].key << " " << worlds[j].key;
    }
}

TEST(WorldDataTest, TiltingBridgesStandFarInColourFromWhereTheBallRestsInEveryWorld) {
  // Colour distance (CIE76) below which two roles read as the same surface at a glance.
  constexpr float kFarEnough = 40.0f;
  for (const WorldInfo& w : Shipped())
    for (const char* bridge : {"hinge", "balance"})
      for (const char* rest : {"gateFloor", "landing", "savePad", "ground"})
        EXPECT_GE(Distance(w.palette.at(bridge), w.palette.at(rest)), kFarEnough)
            << w.key << ": " << bridge << " and " << rest;
}

TEST(WorldDataTest, LevelsFoldByTheCycleOntoTheirWorld) {
  WorldMgr& mgr = WorldMgr::Instance();
  mgr.SetWorlds(Shipped());
  struct Case {
    int level;
    const char* world;
  };
  // The levels sit on the edges of the blocks and of the cycle: 95 lands in the desert as 11 does,
  // 84 levels earlier, while 84 and 0 both fall to the first world.
  for (Case c :
       {Case{1, "meadow"}, Case{10, "meadow"}, Case{11, "desert"}, Case{70, "sky"}, Case{71, "cosmos"},
        Case{83, "cosmos"}, Case{84, "meadow"}, Case{85, "meadow"}, Case{95, "desert"}, Case{0, "meadow"}}) {
    const WorldInfo* w = mgr.WorldOf(c.level);
    ASSERT_NE(w, nullptr) << c.level;
    EXPECT_EQ(w->key, c.world) << c.level;
  }
  // Emptying the singleton checks the null result and also leaves no worlds behind for later
  // tests.
  mgr.SetWorlds({});
  EXPECT_EQ(mgr.WorldOf(1), nullptr) << "no data, no world";
}

TEST(WorldDataTest, ABrokenWorldEntryNamesItsField) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* error;
  };
  // A case replaces one value by JSON pointer and gives the text the error must contain. For the
  // fog and the level range, the check involves two fields, so the error names their parent.
  const Case cases[] = {
      {"/worlds/1/palette/hinge", "#12", "/worlds/1/palette/hinge"},
      {"/worlds/0/fog/end", 10, "/worlds/0/fog: end must lie beyond start"},
      {"/worlds/2/sun/direction", nlohmann::json::array({0, 0, 0}), "/worlds/2/sun/direction: a direction"},
      {"/worlds/3/lastLevel", "forty", "/worlds/3: firstLevel and lastLevel"},
  };
  for (const Case& c : cases) {
    nlohmann::json json = ShippedJson();
    json[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      ParseWorlds(json);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.pointer;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  nlohmann::json json = ShippedJson();
  json["worlds"][4].erase("sky");
  // The exceptions of nlohmann::json do not derive from std::runtime_error, so the parser must
  // report the missing section itself and not let a library error through.
  EXPECT_THROW(ParseWorlds(json), std::runtime_error);
}

TEST(WorldDataTest, TheCatalogGivesEachWorldTheEnglishNameOfTheWorldData) {
  engine::i18n::MoCatalog catalog;
  std::string error;
  ASSERT_TRUE(
      catalog.Load(std::filesystem::path(ROLLCHAIN_LOCALE_DIR) / "en/LC_MESSAGES/rollchain.mo", &error))
      << error;
  for (const WorldInfo& w : Shipped()) {
    // The catalog is keyed by the Chinese name, so changing that name in the JSON also needs a
    // matching entry in the translation.
    const std::string* en = catalog.Find(w.nameZh);
    ASSERT_NE(en, nullptr) << "po/en.po lacks " << w.nameZh;
    EXPECT_EQ(*en, w.nameEn);
  }
}

}  // namespace
