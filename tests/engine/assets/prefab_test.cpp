/*
 * Checks how prefab text becomes a tree of PrefabNode values, and how bad text is refused. Parse
 * reads the JSON under limits on depth and size, converts the nodes and then builds the components
 * once to check their fields, waking none. The result keeps each component's raw fields for later
 * instantiation. Failures arrive as one AssetError naming the file, the position and, where a
 * value is at fault, its path; ParseError turns that into a string to compare.
 */
#include "engine/assets/prefab.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/test_components.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

// Returns "" when the text is accepted, so an expected message can never match a successful parse.
std::string ParseError(const std::string& text) {
  try {
    Prefab::Parse(text, "t.prefab");
  } catch (const AssetError& e) {
    return e.what();
  }
  return "";
}

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterTestComponents();
    // The log is shared between tests, so entries from an earlier one would spoil the exact
    // comparison.
    testing::EventLog().clear();
  }
};

TEST_F(PrefabTest, ReadsTheWholeTreeWithDefaults) {
  auto prefab = Prefab::Parse(R"({
    "name": "Gate", "layer": "Terrain Static", "tag": "Finish",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Recorder", "id": "gate", "speed": 3}, {"type": "Marker"}],
    "children": [{"name": "Left", "active": false}, {"name": "Right", "children": [{"name": "Bolt"}]}]
  })",
                              "gate.prefab");
  const PrefabNode& root = prefab->root();
  EXPECT_EQ(prefab->name(), "Gate");
  EXPECT_EQ(root.tag, "Finish");
  EXPECT_EQ(root.layer, layers::NameToLayer("Terrain Static"));
  EXPECT_EQ(root.position, glm::vec3(1, 2, 3));
  // The angles stay in degrees as authored; they are not yet turned into a quaternion.
  EXPECT_EQ(root.eulerAngles, glm::vec3(0, 90, 0));
  EXPECT_EQ(root.scale, glm::vec3(2));
  ASSERT_EQ(root.components.size(), 2u);
  EXPECT_EQ(root.components[0].type, "Recorder");
  EXPECT_EQ(root.components[0].fields, nlohmann::json({{"id", "gate"}, {"speed", 3}}));  // without "type"
  // Each node and component remembers its path in the file, so an error found later can still name
  // the place.
  EXPECT_EQ(root.components[1].pointer, "/components/1");
  ASSERT_EQ(root.children.size(), 2u);
  const PrefabNode& left = root.children[0];
  // Left gives only a name and "active", so the values checked from here on are the defaults.
  EXPECT_FALSE(left.active);
  EXPECT_EQ(left.tag, "Untagged");
  EXPECT_EQ(left.layer, 0);
  EXPECT_EQ(left.position, glm::vec3(0));
  EXPECT_EQ(left.scale, glm::vec3(1));
  EXPECT_EQ(root.children[1].children[0].pointer, "/children/1/children/0");
  EXPECT_EQ(prefab->nodeCount(), 4u);
  // The field check builds the tree once but wakes nothing.
  EXPECT_EQ(testing::EventLog(), (std::vector<std::string>{"fields:gate"}));
}

TEST_F(PrefabTest, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Columns count characters from 1, so the three-byte name in the last case moves nothing: its
  // layer is at 24, where bytes would give 26. A wrong or unknown field is placed at the start of
  // its value, a missing one at the object that lacks it. Syntax errors point to where reading
  // stopped: 1e400 starts at column 39 and is reported at 43. That number overflows a double and
  // fails in the parser, while 1e39 fits a double but not a float and so is reported with its
  // path.
  const Case cases[] = {
      {"",
       "t.prefab:1:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
       "literal"},
      {"{\"name\": \"a\",}",
       "t.prefab:1:14: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"{\n  \"name\": \"a\"\n  \"tag\": \"b\"\n}",
       "t.prefab:3:7: syntax error while parsing object - unexpected string literal; expected '}'"},
      {"{\"name\": \"a\"} x",
       "t.prefab:1:15: syntax error while parsing value - invalid literal; last read: '\"a\"} x'; expected "
       "end of input"},
      {"{\"name\": \"\xff\"}",
       "t.prefab:1:11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
       "'\"\xff'"},
      {"[]", "t.prefab:1:1: expected an object, got array"},
      {"{\"tag\": \"x\"}", "t.prefab:1:1: /name: missing field"},
      {"{\"name\": 5}", "t.prefab:1:10: /name: expected a string, got number"},
      {"{\"name\": \"a\", \"nmae\": \"b\"}", "t.prefab:1:23: /nmae: unknown field"},
      {"{\"name\": \"a\", \"name\": \"b\"}", "t.prefab:1:23: duplicate key \"name\""},
      {"{\"name\": \"a\", \"tag\": \"\"}", "t.prefab:1:22: /tag: empty tag"},
      {"{\"name\": \"a\", \"active\": 1}", "t.prefab:1:25: /active: expected true or false, got number"},
      {"{\"name\": \"a\", \"transform\": {\"position\": [1, 2]}}",
       "t.prefab:1:41: /transform/position: expected an array of 3 numbers, got 2 items"},
      {"{\"name\": \"a\", \"transform\": {\"scale\": [1, \"2\", 3]}}",
       "t.prefab:1:42: /transform/scale/1: expected a number, got string"},
      {"{\"name\": \"a\", \"transform\": {\"scale\": [1e39, 1, 1]}}",
       "t.prefab:1:39: /transform/scale/0: number out of range"},
      {"{\"name\": \"a\", \"transform\": {\"scale\": [1e400, 1, 1]}}",
       "t.prefab:1:43: number overflow parsing '1e400'"},
      {"{\"name\": \"a\", \"transform\": {\"spin\": 1}}", "t.prefab:1:37: /transform/spin: unknown field"},
      {"{\"name\": \"a\", \"components\": {}}", "t.prefab:1:29: /components: expected an array, got object"},
      {"{\"name\": \"a\", \"components\": [{\"speed\": 1}]}",
       "t.prefab:1:30: /components/0/type: missing field"},
      {"{\"name\": \"a\", \"components\": [{\"type\": \"Rigidbdoy\"}]}",
       "t.prefab:1:39: /components/0/type: unknown component type \"Rigidbdoy\""},
      {"{\"name\": \"a\", \"children\": [{\"name\": \"b\", \"children\": [7]}]}",
       "t.prefab:1:55: /children/0/children/0: expected an object, got number"},
      {"{\"name\": \"a\", \"children\": [{\"name\": \"b\",\n \"components\": [{\"type\": \"Recorder\", "
       "\"speed\": \"fast\"}]}]}",
       "t.prefab:2:47: /children/0/components/0/speed: expected a number, got string"},
      {"{\"name\": \"a\", \"components\": [{\"type\": \"Recorder\", \"sped\": 2}]}",
       "t.prefab:1:59: /components/0/sped: unknown field"},
      {"{\"name\": \"a\", \"components\": [{\"type\": \"Marker\", \"size\": 2}]}",
       "t.prefab:1:30: /components/0: component Marker takes no fields"},
      {"{\"name\": \"\xe7\x90\x83\", \"layer\": 3}", "t.prefab:1:24: /layer: expected a string, got number"},
  };
  for (auto& c : cases) EXPECT_EQ(ParseError(c.text), c.error) << c.text;
}

// The bounds have to stop the parser while it reads, before its stack or memory grows with the
// input. In the first case the 129th bracket is the first one past the limit of 128, hence column
// 129.
TEST_F(PrefabTest, HostileInputIsRefusedWithoutExhaustingAnything) {
  // Deep nesting stops at the bound, wherever it sits.
  EXPECT_EQ(ParseError(std::string(100000, '[')), "t.prefab:1:129: nested deeper than 128 levels");
  std::string deepChildren = "{\"name\":\"a\"";
  // Each child adds two levels, an array and an object, so the 64th reaches 1 + 2 * 64 = 129. The
  // text is never closed: the depth error must come before the parser notices the missing end.
  for (int i = 0; i < 1000; ++i) deepChildren += ",\"children\":[{\"name\":\"a\"";
  EXPECT_NE(ParseError(deepChildren).find("nested deeper than 128 levels"), std::string::npos);
  // Within the bound a deep tree is fine.
  std::string deep = "{\"name\":\"a\"", close = "}";
  // Sixty children make 1 + 2 * 60 = 121 levels, just under the bound, and 61 nodes with the root.
  for (int i = 0; i < 60; ++i) {
    deep += ",\"children\":[{\"name\":\"a\"";
    close += "]}";
  }
  EXPECT_EQ(Prefab::Parse(deep + close, "deep.prefab")->nodeCount(), 61u);
  // Huge numbers are range errors, not conversions.
  EXPECT_EQ(ParseError("{\"name\":\"a\",\"components\":[{\"type\":\"Recorder\",\"speed\":1e308}]}"),
            "t.prefab:1:54: /components/0/speed: number out of range");
  // Forty digits do not fit a 64-bit integer, so the parser holds the number as a double, about
  // 1.2e39, which is beyond the largest float of about 3.4e38.
  EXPECT_EQ(
      ParseError("{\"name\":\"a\",\"transform\":{\"scale\":[1234567890123456789012345678901234567890,1,1]}}"),
      "t.prefab:1:35: /transform/scale/0: number out of range");
}

// Millions of objects are refused while the file is read, not after building them.
TEST_F(PrefabTest, TheNumberOfObjectsIsBounded) {
  // Builds a root with the given number of bare children, so the node count is children + 1.
  auto wide = [](size_t children) {
    std::string text = "{\"name\":\"a\",\"children\":[";
    for (size_t i = 0; i < children; ++i) text += i ? ",{\"name\":\"b\"}" : "{\"name\":\"b\"}";
    return text + "]}";
  };
  // The root counts too: kMaxNodes - 1 children reach the limit exactly and pass, and one more
  // child is refused.
  EXPECT_EQ(Prefab::Parse(wide(Prefab::kMaxNodes - 1), "wide.prefab")->nodeCount(), Prefab::kMaxNodes);
  EXPECT_NE(ParseError(wide(Prefab::kMaxNodes)).find("more than 20000 objects in one prefab"),
            std::string::npos);
  // Far past a second, larger limit of 100000 JSON objects, which applies during reading. The
  // different message shows that this limit stopped it and not the node count.
  const std::string millions = wide(4'000'000);
  // Kept in a variable so that a failure prints this short message rather than the huge input.
  const std::string error = ParseError(millions);
  EXPECT_NE(error.find("more than 100000 objects"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
