// Every label of every page keeps its laid-out lines inside its box, in both languages, at the
// two window sizes the game is drawn at most (the canvas is the same 1080×1920 units at both;
// the font is laid out at the window's pixel size, so both are checked).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/replay/level_times.h"
#include "game/ui/game_language.h"
#include "support/page_tour.h"

namespace {

using testing_support::GameWorld;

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
      auto* box = text->gameObject().GetComponent<engine::ui::RectTransform>();
      ASSERT_NE(box, nullptr) << testing_support::Where(*text);
      engine::ui::Rect rect = box->rect();
      for (float pixelsPerUnit : {0.5f, 1.0f}) {
        engine::ui::TextLayout lines = text->LayOutIn(rect, pixelsPerUnit);
        float width = std::ceil(rect.width() * pixelsPerUnit),
              height = std::ceil(rect.height() * pixelsPerUnit);
        EXPECT_TRUE(lines.width <= width && lines.height <= height)
            << GameLanguage::Code(language) << " at " << (pixelsPerUnit == 1.0f ? "1080x1920" : "540x960")
            << ": \"" << text->shownText() << "\" in " << testing_support::Where(*text) << " takes "
            << lines.width << "x" << lines.height << " px of a " << width << "x" << height << " px box";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 200) << "the tour put the pages' labels on the canvas";
}

}  // namespace
