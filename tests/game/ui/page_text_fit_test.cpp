// Every label of every page keeps its laid-out lines inside its box, in both languages, at the
// two window sizes the game is drawn at most (the canvas is the same 1080×1920 units at both;
// the font is laid out at the window's pixel size, so both are checked).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/replay/level_times.h"
#include "game/ui/game_language.h"
#include "game/ui/game_main.h"
#include "support/page_tour.h"

namespace {

using testing_support::GameWorld;

// Whether the label's laid-out lines stay inside its box at both window sizes; says why not.
testing::AssertionResult FitsItsBox(engine::ui::Text& text, Language language) {
  auto* box = text.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!box) return testing::AssertionFailure() << testing_support::Where(text) << " has no box";
  engine::ui::Rect rect = box->rect();
  for (float pixelsPerUnit : {0.5f, 1.0f}) {
    engine::ui::TextLayout lines = text.LayOutIn(rect, pixelsPerUnit);
    float width = std::ceil(rect.width() * pixelsPerUnit), height = std::ceil(rect.height() * pixelsPerUnit);
    if (lines.width > width || lines.height > height)
      return testing::AssertionFailure()
             << GameLanguage::Code(language) << " at " << (pixelsPerUnit == 1.0f ? "1080x1920" : "540x960")
             << ": \"" << text.shownText() << "\" in " << testing_support::Where(text) << " takes "
             << lines.width << "x" << lines.height << " px of a " << width << "x" << height << " px box";
  }
  return testing::AssertionSuccess();
}

TEST(PageTextFitTest, EveryLabelFitsItsBoxInBothLanguagesAt540And1080Wide) {
  GameWorld world;
  GameLanguage::SetCatalogFolder(ROLLCHAIN_LOCALE_DIR);
  // The level-passed screen's longest time line, with a best beside the time.
  LevelTimes::Instance().SetPass({1, 1234.56f, 999.99f, false});
  testing_support::TourEveryPage(world);
  int checked = 0;
  for (Language language : {Language::Chinese, Language::English}) {
    GameLanguage::Use(language);
    world.Frame();
    for (engine::ui::Text* text : testing_support::EveryLabel()) {
      if (text->shownText().empty()) continue;
      EXPECT_TRUE(FitsItsBox(*text, language));
      checked += 2;  // one layout for each window size
    }
  }
  EXPECT_GT(checked, 200) << "the tour put the pages' labels on the canvas";
}

// The counters at the largest values the record and the tables let them reach, written the way
// their pages write them: the record's counts go up to the int range, the level to its last id.
struct Counter {
  UIName page;
  const char* path;
  std::string largest;
};

TEST(PageTextFitTest, EveryCounterFitsItsBoxAtItsLargestValueInBothLanguages) {
  const std::string most = "2147483647", level = "Lv.1000000", dot = "1000000";
  const Counter counters[] = {
      {UIName::TopUI, "coin/coinText", most},
      {UIName::TopUI, "key/Text", "3"},
      {UIName::GameRunningPanel, "coin/coinText", most},
      {UIName::GameRunningPanel, "Slider/Text", level},
      {UIName::MainPanel, "schedule/Text", level},
      {UIName::MainPanel, "schedule/dot2/Text", dot},
      {UIName::PasslvPanel, "schedule/Text", level},
      {UIName::PasslvPanel, "schedule/dot2/Text", dot},
      {UIName::PasslvPanel, "node/levelcoin/coinText", most},
      {UIName::SelectBallPanel, "coin/coinText", most},
      {UIName::SelectBallPanel, "coin/JYBText", most},
      {UIName::GiftPanel, "gift/gift/Text", "100%"},
      {UIName::GiftPanel, "JYBSlider/JYBSchedule", "<color=#00AEFF>5</color>/5"},
      {UIName::GiftPanel, "award/coin/Text", "×500"},
  };
  GameWorld world;
  GameLanguage::SetCatalogFolder(ROLLCHAIN_LOCALE_DIR);
  testing_support::TourEveryPage(world);
  for (Language language : {Language::Chinese, Language::English}) {
    GameLanguage::Use(language);
    for (const Counter& counter : counters) {
      auto* text = GameWorld::Widget(counter.page, counter.path).GetComponent<engine::ui::Text>();
      ASSERT_NE(text, nullptr) << counter.path;
      text->SetText(counter.largest);
      world.Frame();
      EXPECT_TRUE(FitsItsBox(*text, language));
    }
  }
}

// The marquee's own messages, in the label the tour leaves on screen.
TEST(PageTextFitTest, TheSaveMessagesFitTheMarqueeInBothLanguages) {
  GameWorld world;
  GameLanguage::SetCatalogFolder(ROLLCHAIN_LOCALE_DIR);
  testing_support::TourEveryPage(world);
  engine::ui::Text* marquee = nullptr;
  for (engine::ui::Text* text : testing_support::EveryLabel())
    if (testing_support::Where(*text).find("ScrollText") != std::string::npos) marquee = text;
  ASSERT_NE(marquee, nullptr);
  engine::ui::Rect rect = marquee->gameObject().GetComponent<engine::ui::RectTransform>()->rect();
  for (Language language : {Language::Chinese, Language::English}) {
    GameLanguage::Use(language);
    for (const char* message : {GameMain::kSaveFailedMessage, GameMain::kSavedAgainMessage}) {
      marquee->SetText(message);
      world.Frame();
      EXPECT_EQ(marquee->shownText() == message, language == Language::Chinese) << "translated";
      for (float pixelsPerUnit : {0.5f, 1.0f}) {
        engine::ui::TextLayout lines = marquee->LayOutIn(rect, pixelsPerUnit);
        EXPECT_TRUE(lines.width <= std::ceil(rect.width() * pixelsPerUnit) &&
                    lines.height <= std::ceil(rect.height() * pixelsPerUnit))
            << GameLanguage::Code(language) << ": \"" << marquee->shownText() << "\" takes " << lines.width
            << "x" << lines.height << " px of " << rect.width() * pixelsPerUnit << "x"
            << rect.height() * pixelsPerUnit;
      }
    }
  }
}

}  // namespace
