// The shipped levels teach before they test: level 1 is a straight, kerbed way with nothing to
// fall into, and each obstacle kind first comes up alone on a level of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kLevels = fs::path(ROLLCHAIN_SOURCE_DIR) / "assets/Assets/MyGame/Prefabs";
// The least width, in level units, that a ground piece of level 1 may have.
constexpr float kGateWidth = 8.0f;

// Reads the prefab as plain JSON, with no asset store or scene. A missing file makes the parser
// throw, which fails the test that asked for it.
nlohmann::json Level(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d_v01.prefab", n);
  std::ifstream in(kLevels / (n <= 2 ? "pre_levels" : "levels") / name);
  return nlohmann::json::parse(in);
}

// The obstacle kind a level child is, by the name the game wires it by; empty for ground, coins,
// keys and markers.
std::string KindOf(const std::string& name) {
  // The first matching prefix wins, so a longer name falls under its family: Hammer2L is "sweeping
  // hammers" and TrampolineBig is "trampoline". Thirteen prefixes give twelve kinds, as two of
  // them share "pendulums"; the count in the first test depends on that.
  static const std::pair<const char*, const char*> kPrefixes[] = {{"Hammer1", "turning bar"},
                                                                  {"Hammer00", "pendulums"},
                                                                  {"Hammer0", "pendulums"},
                                                                  {"Hammer2", "sweeping hammers"},
                                                                  {"Moving Platform", "ferry"},
                                                                  {"Delay Platform", "waiting ferry"},
                                                                  {"Trampoline", "trampoline"},
                                                                  {"Projectile Spawner", "shots"},
                                                                  {"Object Spawner", "cannon"},
                                                                  {"TerrainTemporary", "tiles"},
                                                                  {"Hinge Platform", "hinge bridge"},
                                                                  {"Balance Platform", "balance bridge"},
                                                                  {"Pipe", "pipe"}};
  for (auto [prefix, kind] : kPrefixes)
    if (name.rfind(prefix, 0) == 0) return kind;
  return "";
}

// A set, so five hammers of one kind count once. It looks at the level's direct children alone.
std::set<std::string> KindsOf(const nlohmann::json& level) {
  std::set<std::string> kinds;
  for (const auto& child : level.at("children"))
    if (std::string kind = KindOf(child.at("name")); !kind.empty()) kinds.insert(kind);
  return kinds;
}

// Levels are taken in rising order, so the first sighting of a kind is its lowest level. Later
// levels may mix kinds freely, as long as each one there has already been seen.
TEST(LevelCurveTest, EachObstacleKindFirstComesUpAloneOnItsOwnLevel) {
  std::map<std::string, int> first;
  for (int n = 1; n <= 83; ++n) {
    std::set<std::string> kinds = KindsOf(Level(n));
    for (const std::string& kind : kinds) {
      if (first.count(kind)) continue;
      // Noted before the check, so a kind that debuts in company is reported once and not again on
      // later levels.
      first[kind] = n;
      EXPECT_EQ(kinds.size(), 1u) << kind << " first comes up on level " << n << " among others";
    }
  }
  EXPECT_EQ(first.size(), 12u) << "every kind is in the cycle";
}

TEST(LevelCurveTest, TheFirstLevelIsOneStraightWideKerbedWay) {
  nlohmann::json level = Level(1);
  EXPECT_TRUE(KindsOf(level).empty());
  int pieces = 0;
  for (const auto& child : level.at("children")) {
    const std::string name = child.at("name");
    // Stands before the filter on the next line, so it applies to every child and not just to the
    // ground pieces.
    EXPECT_EQ(name.rfind("Ramp", 0), std::string::npos) << "flat all the way";
    if (name.rfind("Ground", 0) != 0) continue;
    ++pieces;
    SCOPED_TRACE(name);
    const auto& t = child.at("transform");
    EXPECT_EQ(t.at("position")[0].get<float>(), 0.0f) << "no sideways step";
    EXPECT_FALSE(t.contains("rotation"));
    // Stays zero when the piece has no BoxCollider, which then fails the width check.
    float width = 0.0f;
    for (const auto& c : child.at("components"))
      if (c.at("type") == "BoxCollider") width = c.at("size")[0];
    EXPECT_GE(width, kGateWidth);
    int rails = 0;
    // A piece without children has no such key; the empty default lets it reach the rail count and
    // fail there instead of throwing.
    for (const auto& part : child.value("children", nlohmann::json::array())) {
      if (part.at("name") != "Rail") continue;
      ++rails;
      float side = part.at("transform").at("position")[0];
      // The edge lies at half the width, so the rail's centre must be in the outer tenth of that
      // half: for a width of 10, more than 4.5 from the middle.
      EXPECT_GT(std::abs(side), 0.45f * width) << "along an edge";
    }
    EXPECT_EQ(rails, 2) << "a kerb along each edge";
  }
  EXPECT_GE(pieces, 4);
}

}  // namespace
