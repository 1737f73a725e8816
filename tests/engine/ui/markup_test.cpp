/*
 * Checks how ParseMarkup turns a string into runs of text and colour. The cases compare the whole
 * list of runs, so boundaries, merging and order all count, and text that is not a valid colour
 * span has to come back unchanged.
 */
#include "engine/ui/markup.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

constexpr glm::vec4 kBase{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 174 / 255.0f, 1, 1};

TEST(MarkupTest, SplitsTextIntoColouredRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Closing a nested span restores the colour around it: in the third case c is red again after
  // the green b, and d falls back to the base.
  const Case cases[] = {
      {"Lv.8", {{"Lv.8", kBase}}},
      {"<color=#00AEFF>3</color>/5", {{"3", kBlue}, {"/5", kBase}}},
      {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
       {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
      {"<color=#FF000080>半</color>", {{"半", {1, 0, 0, 128 / 255.0f}}}},
      {"<color=\"#00FF00\">ok</color>", {{"ok", kGreen}}},
      // Adjacent spans of one colour make one run; empty spans make none.
      {"<color=#FF0000>a</color><color=#FF0000>b</color><color=#00FF00></color>", {{"ab", kRed}}},
      // A tag without its partner, or one not understood, is text.
      {"</color>x", {{"</color>x", kBase}}},
      {"<color=#FF0000>open", {{"<color=#FF0000>open", kBase}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
      {"<b>bold</b> 1<2", {{"<b>bold</b> 1<2", kBase}}},
      {"<color=#FF0000>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMarkup(c.text, kBase), c.runs) << c.text;
}

TEST(MarkupTest, PlainTextKeepsTags) {
  // With rich text on, the same string gives one red run holding only the a.
  EXPECT_EQ(ParseMarkup("<color=#FF0000>a</color>", kBase, /*richText=*/false),
            (std::vector<TextRun>{{"<color=#FF0000>a</color>", kBase}}));
}

}  // namespace
}  // namespace engine::ui
