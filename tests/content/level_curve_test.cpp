// The shipped levels teach before they test: level 1 is a straight, kerbed way with nothing to
// fall into, and each obstacle kind first comes up alone on a level of its own. Each world lays its
// signature piece, every drop-off edge reads, and the deep drops land on a framed field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Built from a source-root macro fixed at compile time, so the tests find the prefabs whatever the
// working directory.
const fs::path kLevels = fs::path(ROLLCHAIN_SOURCE_DIR) / "assets/Assets/MyGame/Prefabs";
constexpr float kGateWidth = 8.0f;

// Levels 1 and 2 come from pre_levels and later ones from levels, with the number padded to three
// digits: 7 reads 007_v01.prefab. A file that is absent or malformed makes parse throw, so a test
// cannot pass on an empty level.
nlohmann::json Level(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%03d_v01.prefab", n);
  std::ifstream in(kLevels / (n <= 2 ? "pre_levels" : "levels") / name);
  return nlohmann::json::parse(in);
}

// The obstacle kind a level child is, by the name the game wires it by; empty for ground, coins,
// keys and markers.
std::string KindOf(const std::string& name) {
  // Two hammer prefixes share one kind, so these 13 rows give 12 kinds. A row with a new kind must
  // also raise the count that the first test expects.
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
  // The prefix must sit at position 0, which keeps a "Half Pipe" ground piece from counting as a
  // "Pipe" obstacle. The first matching row wins.
  for (auto [prefix, kind] : kPrefixes)
    if (name.rfind(prefix, 0) == 0) return kind;
  return "";
}

// Looks at direct children only, and the set folds repeats together: a level with three
// trampolines and nothing else still has one kind.
std::set<std::string> KindsOf(const nlohmann::json& level) {
  std::set<std::string> kinds;
  for (const auto& child : level.at("children"))
    if (std::string kind = KindOf(child.at("name")); !kind.empty()) kinds.insert(kind);
  return kinds;
}

TEST(LevelCurveTest, EachObstacleKindFirstComesUpAloneOnItsOwnLevel) {
  std::map<std::string, int> first;
  // Levels must be walked in ascending order, because the first sighting of a kind is taken as its
  // introduction.
  for (int n = 1; n <= 83; ++n) {
    std::set<std::string> kinds = KindsOf(Level(n));
    for (const std::string& kind : kinds) {
      if (first.count(kind)) continue;
      first[kind] = n;
      // Kinds met earlier count too: a new kind laid beside an already known one makes the size 2
      // and fails.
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
    EXPECT_EQ(name.rfind("Ramp", 0), std::string::npos) << "flat all the way";
    if (name.rfind("Ground", 0) != 0) continue;
    ++pieces;
    SCOPED_TRACE(name);
    const auto& t = child.at("transform");
    EXPECT_EQ(t.at("position")[0].get<float>(), 0.0f) << "no sideways step";
    EXPECT_FALSE(t.contains("rotation"));
    // Starting at zero makes a piece without a BoxCollider fail the width check below.
    float width = 0.0f;
    for (const auto& c : child.at("components"))
      if (c.at("type") == "BoxCollider") width = c.at("size")[0];
    EXPECT_GE(width, kGateWidth);
    int rails = 0;
    for (const auto& part : child.value("children", nlohmann::json::array())) {
      if (part.at("name") != "Rail") continue;
      ++rails;
      float side = part.at("transform").at("position")[0];
      // The absolute value accepts either side. On a piece 8 wide, the rail's x must lie more than
      // 3.6 from the middle.
      EXPECT_GT(std::abs(side), 0.45f * width) << "along an edge";
    }
    EXPECT_EQ(rails, 2) << "a kerb along each edge";
  }
  // Keeps the checks in the loop from passing merely because no child was named as ground.
  EXPECT_GE(pieces, 4);
}

// A walkable block as laid: its centre's x, its z range and its top.
struct Block {
  std::string name;
  // The defaults stay in place, apart from x, when a child has no BoxCollider, leaving a block
  // with no extent.
  float x = 0, width = 0, z0 = 0, z1 = 0, top = 0;
  bool yawed = false;
  nlohmann::json children = nlohmann::json::array();
};

// Blocks keep the order of the level's children, which SetPiecesOf depends on when it compares
// each block with the one before.
std::vector<Block> GroundOf(const nlohmann::json& level) {
  std::vector<Block> blocks;
  for (const auto& child : level.at("children")) {
    const std::string name = child.at("name");
    if (name.rfind("Ground", 0) != 0 && name != "Half Pipe") continue;
    Block b;
    b.name = name;
    const auto& t = child.at("transform");
    const auto& p = t.at("position");
    for (const auto& c : child.at("components"))
      if (c.at("type") == "BoxCollider") {
        b.width = c.at("size")[0];
        float length = c.at("size")[2];
        // Collider sizes are full extents, so half goes to each side of the centre: z 10 with
        // length 6 spans 7 to 13. Rotation is not applied to these ranges.
        b.z0 = p[2].get<float>() - length / 2;
        b.z1 = p[2].get<float>() + length / 2;
        b.top = p[1].get<float>() + c.at("size")[1].get<float>() / 2;
      }
    b.x = p[0];
    // The key is tested first because unrotated children may omit it, and at would throw. The
    // absolute value counts a turn either way.
    b.yawed = t.contains("rotation") && std::abs(t.at("rotation")[1].get<float>()) > 0.5f;
    b.children = child.value("children", nlohmann::json::array());
    blocks.push_back(b);
  }
  return blocks;
}

// Which set pieces a level lays, told from its ground alone.
std::set<std::string> SetPiecesOf(const nlohmann::json& level) {
  std::vector<Block> blocks = GroundOf(level);
  std::set<std::string> pieces;
  int descending = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (b.name == "Half Pipe") pieces.insert("halfpipe");
    if (b.yawed) pieces.insert("sbend");
    if (i > 0) {
      const Block& a = blocks[i - 1];
      // Negative when the z ranges do not meet. Ranges 0 to 10 and 2 to 12 share 8, more than half
      // the shorter length, so they run side by side if also apart in x.
      float shared = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
      // The 0.05 slack lets touching sides count as apart: two blocks 4 wide need centres at least
      // 3.95 from each other.
      bool apart = std::abs(a.x - b.x) >= (a.width + b.width) / 2 - 0.05f;
      if (shared > 0.5f * std::min(a.z1 - a.z0, b.z1 - b.z0) && apart) pieces.insert("fork");
      // Steps: blocks joined end to end, each a little lower than the one before.
      float drop = a.top - b.top;
      bool joined = std::abs(b.z0 - a.z1) < 0.2f;
      // A gap, a rise or a drop outside the range resets the run, so only consecutive steps add
      // up.
      descending = joined && drop > 0.3f && drop < 1.0f ? descending + 1 : 0;
      // Three drops take four blocks, for example tops at 0, -0.5, -1 and -1.5.
      if (descending >= 3) pieces.insert("steps");
    }
  }
  return pieces;
}

TEST(LevelCurveTest, EveryLevelOfAWorldLaysItsSignaturePiece) {
  std::ifstream in(fs::path(ROLLCHAIN_SOURCE_DIR) / "assets/Assets/MyGame/Worlds/Worlds.json");
  nlohmann::json worlds = nlohmann::json::parse(in).at("worlds");
  std::set<std::string> signatures;
  for (const auto& world : worlds) {
    const std::string signature = world.at("signature");
    signatures.insert(signature);
    // Level 1 is the lesson, nothing but a straight way.
    for (int n = std::max(2, world.at("firstLevel").get<int>()); n <= world.at("lastLevel").get<int>(); ++n)
      EXPECT_TRUE(SetPiecesOf(Level(n)).count(signature)) << "level " << n << " lacks " << signature;
  }
  // Comparing whole sets catches both a signature no world uses and an unexpected one.
  EXPECT_EQ(signatures, (std::set<std::string>{"steps", "fork", "sbend", "halfpipe"}));
  EXPECT_TRUE(SetPiecesOf(Level(1)).empty());
}

TEST(LevelCurveTest, DropOffEdgesCarryALipOrAKerb) {
  for (int n = 1; n <= 83; ++n) {
    for (const Block& b : GroundOf(Level(n))) {
      SCOPED_TRACE("level " + std::to_string(n) + " " + b.name);
      int edges = 0;
      for (const auto& part : b.children) {
        const std::string name = part.at("name");
        if (name != "Lip" && name != "Rail" && name != "Bank") continue;
        // The offset from the block's middle tells an edge piece from an inner one: on a block 10
        // wide it must exceed 4.
        if (std::abs(part.at("transform").at("position")[0].get<float>()) > 0.4f * b.width) ++edges;
      }
      // A fork's split and join blocks lie against each other: one outer edge each.
      EXPECT_GE(edges, 1);
    }
  }
}

TEST(LevelCurveTest, DeepLevelsDropFortyOntoAFramedLandingOfAtMost25) {
  for (int n : {65, 73}) {
    SCOPED_TRACE("level " + std::to_string(n));
    nlohmann::json level = Level(n);
    int beacons = 0;
    // Zero fails the depth check, so a level without a "Dummy Finish" cannot pass.
    float finish = 0;
    for (const auto& child : level.at("children")) {
      if (child.at("name") == "Beacon") ++beacons;
      if (child.at("name") == "Dummy Finish") finish = child.at("transform").at("position")[1];
    }
    EXPECT_LE(finish, -40.0f) << "the gate 40 below";
    EXPECT_EQ(beacons, 4) << "the landing framed at its corners";
    std::vector<Block> blocks = GroundOf(level);
    // Takes the first block in level order whose top is below -39, one unit short of the full
    // drop.
    auto landing = std::find_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.top < -39.0f; });
    // Must be an ASSERT: it ends the test before the end iterator is dereferenced below.
    ASSERT_NE(landing, blocks.end());
    EXPECT_LE(landing->z1 - landing->z0, 25.5f);
    EXPECT_GE(landing->width, 12.0f);
  }
}

}  // namespace
