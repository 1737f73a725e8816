/*
 * Checks how labels show translated text while keeping the text the game gave them. A translator
 * is one process-wide function from source text to shown text; the fixture installs one backed by
 * a table and removes it after each test. Labels pick up a switch without being set again, and
 * formats are looked up before their values go in. The last test covers shrinking a translation
 * that is longer than its source.
 */
#include "engine/ui/text_translator.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/text.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

class TextTranslatorTest : public ::testing::Test {
 protected:
  // The translator outlives a test, so it is cleared here, even after a failed assertion;
  // otherwise the next test would start with this one's table.
  void TearDown() override { SetTextTranslator({}); }
  static void UseTable(std::map<std::string, std::string> table) {
    // The lambda owns the table, so it stays valid after UseTable returns. Text without an entry
    // comes back unchanged.
    SetTextTranslator([table = std::move(table)](const std::string& text) {
      auto it = table.find(text);
      return it == table.end() ? text : it->second;
    });
  }
};

TEST_F(TextTranslatorTest, ALabelShowsItsTranslationKeepsItsOwnTextAndIsRedrawnOncePerSwitch) {
  UiScene ui;
  auto& text = ui.Box("hint", nullptr, {0, 0}, {600, 100}).AddComponent<Text>();
  text.SetText("点击屏幕开始");
  ui.Frame();
  EXPECT_EQ(text.shownText(), "点击屏幕开始");
  float chineseWidth = text.preferredWidth();

  UseTable({{"点击屏幕开始", "Tap to start"}});
  for (int i = 0; i < 3; ++i) ui.Frame();
  EXPECT_EQ(text.text(), "点击屏幕开始");
  EXPECT_EQ(text.shownText(), "Tap to start");
  EXPECT_EQ(text.rebuildCount(), 2) << "drawn again once, not every frame";
  EXPECT_NE(text.preferredWidth(), chineseWidth) << "measured as shown";

  SetTextTranslator({});
  ui.Frame();
  EXPECT_EQ(text.shownText(), "点击屏幕开始");
  EXPECT_EQ(text.rebuildCount(), 3);
}

TEST_F(TextTranslatorTest, AFormatIsTranslatedAndItsValuesFilledInAfter) {
  // The key is the format with its placeholders, so one entry serves both 1/3 and 2/3 below.
  UseTable({{"视频获得({0}/{1})", "Videos ({0}/{1})"}});
  UiScene ui;
  auto& text = ui.Box("label", nullptr, {0, 0}, {400, 80}).AddComponent<Text>();
  text.SetFormat("视频获得({0}/{1})", {"1", "3"});
  EXPECT_EQ(text.text(), "视频获得(1/3)");
  // No frame has run yet: the shown text is current as soon as the format is set.
  EXPECT_EQ(text.shownText(), "Videos (1/3)");
  text.SetFormat("视频获得({0}/{1})", {"2", "3"});
  EXPECT_EQ(text.shownText(), "Videos (2/3)");
  // A format the catalog lacks shows the game's own text; a plain text replaces the format.
  text.SetFormat("第{0}关", {"7"});
  EXPECT_EQ(text.shownText(), "第7关");
  text.SetText("使用中");
  EXPECT_EQ(text.shownText(), "使用中");
}

TEST_F(TextTranslatorTest, PlaceholdersAreNumberedBracesAndNothingElse) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* filled;
  };
  for (const Case& c : {Case{"{0}/{1}", {"1", "3"}, "1/3"}, Case{"{1}{0}{1}", {"a", "b"}, "bab"},
                        Case{"{2}", {"a"}, "{2}"}, Case{"{x} {} {", {"a"}, "{x} {} {"},
                        Case{"<color=#00AEFF>{0}</color>/5", {"3"}, "<color=#00AEFF>3</color>/5"}}) {
    // An index past the arguments stays as written, so {2} with one argument is still {2}; an
    // index may also repeat, as {1}{0}{1} with a and b gives bab.
    EXPECT_EQ(FillPlaceholders(c.format, c.args), c.filled) << c.format;
  }
}

// A label that does not wrap and may shrink keeps a long translation on one line inside its box.
TEST_F(TextTranslatorTest, ShrinkToFitKeepsALongTranslationInsideItsBox) {
  UseTable({{"看视频满血复活", "Watch a video: full lives"}});
  UiScene ui;
  GameObject& o = ui.Box("button", nullptr, {0, 0}, {420, 80});
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(54);
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  text.SetText("看视频满血复活");
  Rect box{{0, 0}, {420, 80}};
  // The layout is asked for directly, without a frame, so the box and scale are exactly those
  // passed in.
  EXPECT_GT(text.LayOutIn(box, 1.0f).width, 420) << "too long at its own size";
  text.SetBestFit(true, 30, 54);
  // Width and font limits are in units and the layout in pixels: at 0.5 the line must fit 210
  // pixels with a font below 27.
  for (float pixelsPerUnit : {0.5f, 1.0f}) {
    TextLayout lines = text.LayOutIn(box, pixelsPerUnit);
    EXPECT_EQ(lines.lines.size(), 1u);
    EXPECT_LE(lines.width, 420 * pixelsPerUnit);
    EXPECT_LT(lines.pixelSize, 54 * pixelsPerUnit);
  }
  // The Chinese text fits at its own size, so shrink-to-fit leaves it as it was.
  SetTextTranslator({});
  // Seven glyphs of about 54 units take some 378 of the 420, so the largest allowed size already
  // fits.
  EXPECT_EQ(text.LayOutIn(box, 1.0f).pixelSize, 54);
}

}  // namespace
}  // namespace engine::ui
