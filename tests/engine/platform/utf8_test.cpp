/*
 * Checks UTF-8 decoding at two levels: the length of a single leading sequence, then whole strings
 * to UTF-32 and back, with ill-formed bytes turned into U+FFFD.
 */
#include "engine/platform/utf8.h"

#include <gtest/gtest.h>

namespace engine::utf8 {
namespace {

TEST(Utf8Test, SequencesOfEveryLengthAndTheIllFormedPrefixes) {
  struct Case {
    std::string_view bytes;
    std::size_t length, bad;
  } cases[] = {
      {"a", 1, 1},
      {"\xC3\xA9", 2, 1},
      {"\xE5\x8A\xA0", 3, 1},
      {"\xF0\x9F\x99\x82", 4, 1},
      {"\xC0\xAF", 0, 1},
      {"\xE0\x80\x80", 0, 1},      // overlong
      {"\xED\xA0\x80", 0, 1},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 1},  // above U+10FFFF
      {"\xE5\x8A", 0, 2},
      {"\xE5\x8A"
       "a",
       0, 2},  // cut short: the two good bytes go together
      {"\x80", 0, 1},
  };
  for (const Case& c : cases) {
    std::size_t bad = 0;
    EXPECT_EQ(SequenceLength(c.bytes, bad), c.length) << testing::PrintToString(std::string(c.bytes));
    // The bad count is compared only for ill-formed input; the 1 in the well-formed rows is
    // filler.
    if (c.length == 0) {
      EXPECT_EQ(bad, c.bad) << testing::PrintToString(std::string(c.bytes));
    }
  }
}

TEST(Utf8Test, CodePointsThereAndBack) {
  const std::string text = "加载中 Lv.1 🙂é";
  std::u32string points = ToUtf32(text);
  EXPECT_EQ(points, U"加载中 Lv.1 🙂é");
  EXPECT_EQ(FromUtf32(points), text);
  // The literal is split because a hex escape would take the b as another digit. The cut-short
  // pair yields one U+FFFD, not two.
  EXPECT_EQ(ToUtf32("a\xE5\x8A"
                    "b\xFF"),
            U"a\uFFFDb\uFFFD");
}

}  // namespace
}  // namespace engine::utf8
