/*
 * Checks the conversion of JSON values to C++ types and the bookkeeping of FieldReader. ReadValue
 * either fills its output or throws a FieldError carrying the path of the offending value.
 * FieldReader reads named fields of one object and notes which were asked for, so Finish() comes
 * last and can refuse the rest.
 */
#include "engine/assets/fields.h"

#include <gtest/gtest.h>

#include "engine/math/euler.h"

namespace engine {
namespace {

using nlohmann::json;

// Joins path and message into one string. The path of a top-level value is empty, which is why
// most expected texts start with ": ".
template <class T>
std::string ErrorOf(const json& value) {
  try {
    T out{};
    ReadValue(value, out);
  } catch (const FieldError& e) {
    return JsonPointerText(e.path()) + ": " + e.what();
  }
  return "";
}

TEST(FieldsTest, ValuesConvertOnlyWhenTheyFit) {
  int i = 0;
  // A floating-point number is accepted as an integer when it has no fraction: 2.0 gives 2, while
  // 2.5 is refused below.
  ReadValue(json(2.0), i);
  EXPECT_EQ(i, 2);
  ReadValue(json(-7), i);
  EXPECT_EQ(i, -7);
  float f = 0;
  ReadValue(json(3), f);
  EXPECT_EQ(f, 3.0f);
  glm::quat q;
  ReadValue(json::parse("[0, 90, 0]"), q);
  // Compared by angle and with a tolerance, since the conversion from degrees rounds.
  EXPECT_NEAR(math::Angle(q, math::Euler(0, 90, 0)), 0.0f, 1e-3f);
  std::vector<glm::vec2> points;
  ReadValue(json::parse("[[1, 2], [3, 4]]"), points);
  EXPECT_EQ(points, (std::vector<glm::vec2>{{1, 2}, {3, 4}}));

  EXPECT_EQ(ErrorOf<int>(json(2.5)), ": expected an integer, got 2.5");
  EXPECT_EQ(ErrorOf<int>(json(3000000000LL)), ": integer out of range");
  EXPECT_EQ(ErrorOf<int>(json(-3e9)), ": integer out of range");
  // The largest unsigned 64-bit value would turn into -1 if it were cast to a signed type before
  // the range check.
  EXPECT_EQ(ErrorOf<int>(json(18446744073709551615ULL)), ": integer out of range");
  EXPECT_EQ(ErrorOf<float>(json(1e300)), ": number out of range");
  EXPECT_EQ(ErrorOf<float>(json("1")), ": expected a number, got string");
  EXPECT_EQ(ErrorOf<bool>(json(0)), ": expected true or false, got number");
  EXPECT_EQ(ErrorOf<glm::vec4>(json::parse("[1, 2, 3]")), ": expected an array of 4 numbers, got 3 items");
  EXPECT_EQ(ErrorOf<glm::vec3>(json::parse("{}")), ": expected an array of 3 numbers, got object");
  // Each level of nesting adds its index to the path: the second item of the second array is /1/1.
  EXPECT_EQ(ErrorOf<std::vector<std::vector<int>>>(json::parse("[[1], [2, true]]")),
            "/1/1: expected an integer, got boolean");
}

TEST(FieldsTest, ReaderKnowsWhatWasReadAndWhatWasNot) {
  enum class Mode { Once, Loop };
  json fields = json::parse(R"({"speed": 2, "mode": "Loop", "axis": [0, 1, 0], "extra": true})");
  FieldReader f(fields);
  float speed = 1, missing = 9;
  Mode mode = Mode::Once;
  EXPECT_TRUE(f.Read("speed", speed));
  // An absent field returns false and leaves the output as it was, so a caller can preset its
  // default.
  EXPECT_FALSE(f.Read("nothing", missing));
  EXPECT_EQ(missing, 9);
  EXPECT_TRUE(f.ReadChoice("mode", mode, {{"Once", Mode::Once}, {"Loop", Mode::Loop}}));
  EXPECT_EQ(mode, Mode::Loop);
  EXPECT_EQ(f.Require<glm::vec3>("axis"), glm::vec3(0, 1, 0));
  EXPECT_EQ(f.Get("height", 4.0f), 4.0f);
  try {
    // Speed, mode and axis were read, so "extra" is the one left over. Asking for the absent
    // "nothing" and "height" does no harm.
    f.Finish();
    FAIL();
  } catch (const FieldError& e) {
    EXPECT_EQ(e.path(), JsonPath{"extra"});
    EXPECT_STREQ(e.what(), "unknown field");
  }
  FieldReader g(fields);
  try {
    g.Require<int>("count");
    FAIL();
  } catch (const FieldError& e) {
    EXPECT_EQ(JsonPointerText(e.path()) + ": " + e.what(), "/count: missing field");
  }
  try {
    g.ReadChoice("mode", mode, {{"Once", Mode::Once}});
    FAIL();
  } catch (const FieldError& e) {
    EXPECT_EQ(JsonPointerText(e.path()) + ": " + e.what(), "/mode: \"Loop\" is not one of \"Once\"");
  }
  EXPECT_THROW(FieldReader(json::array()), FieldError);
  FieldReader(json()).Finish();  // no fields at all is fine
}

}  // namespace
}  // namespace engine
