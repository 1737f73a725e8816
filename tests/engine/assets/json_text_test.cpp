/*
 * Checks the helpers that tie JSON errors to places in the text. LocateJsonValue turns a path into
 * an offset, PositionAt turns an offset into line and column, and ParseJson enforces the depth
 * bound.
 */
#include "engine/assets/json_text.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"

namespace engine {
namespace {

TEST(JsonTextTest, PositionsCountLinesAndCharacters) {
  std::string text = "{\n  \"名前\": 1}";
  auto at = PositionAt(text, text.find('1'));
  EXPECT_EQ(at.line, 2u);
  EXPECT_EQ(at.column, 9u);  // two Chinese characters count one column each
}

TEST(JsonTextTest, PathsAreFoundInTheText) {
  // Keys hold characters that need escaping, and one string holds a comma and a bracket, so a
  // search that ignores quoting would miscount the items.
  std::string text = R"({"a~/b": [10, {"x\"y": "s, ]"}, [1, [2]]], "n": {"a~/b": 5}})";
  auto at = [&](JsonPath path) {
    auto offset = LocateJsonValue(text, path);
    return offset ? text.substr(*offset, 4) : std::string("none");
  };
  EXPECT_EQ(at({"a~/b", "0"}), "10, ");
  EXPECT_EQ(at({"a~/b", "1", "x\"y"}), "\"s, ");
  EXPECT_EQ(at({"a~/b", "2", "1", "0"}), "2]]]");
  EXPECT_EQ(at({"n", "a~/b"}), "5}}");
  EXPECT_EQ(at({"a~/b", "3"}), "none");
  EXPECT_EQ(at({"n", "zz"}), "none");
  EXPECT_EQ(at({"a~/b", "-1"}), "none");
  // In a JSON pointer "~" is written ~0 and "/" is written ~1, so that a slash in a key does not
  // read as a separator.
  EXPECT_EQ(JsonPointerText({"a~/b", "1"}), "/a~0~1b/1");
}

TEST(JsonTextTest, DepthBoundIsExact) {
  auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth), "ok.json"));
  EXPECT_THROW(ParseJson(nested(kMaxJsonDepth + 1), "deep.json"), AssetError);
  EXPECT_THROW(ParseJson("{\"a\": 1} // trailing comment", "c.json"), AssetError);
}

}  // namespace
}  // namespace engine
