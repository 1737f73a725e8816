// The interface in English on the booted game: every text a page or the code shows is in the
// catalog, a switch applies to every label at once, and what the game writes stays Chinese.
#include "game/ui/game_language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/i18n/mo_catalog.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "support/page_tour.h"

namespace {

using testing_support::GameWorld;

engine::ui::Text& Label(UIName page, std::string_view path) {
  return *GameWorld::Widget(page, path).GetComponent<engine::ui::Text>();
}

bool Logged(const GameWorld& world, std::string_view prefix) {
  const auto& lines = world.log().lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
}

class GameLanguageTest : public testing::Test {
 protected:
  void SetUp() override { GameLanguage::SetCatalogFolder(ROLLCHAIN_LOCALE_DIR); }
  void TearDown() override { GameLanguage::Use(Language::Chinese); }
  GameWorld world;
};

TEST_F(GameLanguageTest, InEnglishNoPageOrCodePathShowsAChineseText) {
  GameLanguage::Use(Language::English);
  testing_support::TourEveryPage(world);
  std::size_t labels = 0;
  for (engine::ui::Text* text : testing_support::EveryLabel()) {
    ++labels;
    EXPECT_FALSE(testing_support::HasChinese(text->shownText()))
        << "po/en.po does not translate \"" << text->shownText() << "\" shown in "
        << testing_support::Where(*text);
  }
  EXPECT_GT(labels, 100u);
  EXPECT_FALSE(Logged(world, "language catalog not read"));
  // Texts the code sets with values: the format is translated, the values filled in.
  EXPECT_EQ(Label(UIName::ScrollText, "Image/Text").shownText(), "You already hold the most keys!");
  EXPECT_EQ(Label(UIName::Loading, "Image/Text").shownText().rfind("Loading", 0), 0u);
}

// Labels the tour cannot reach with the shipped tables (a ball free for one video) are set from
// literals; each Chinese one must be in the catalog too.
TEST(GameLanguageCatalogTest, EveryChineseTextTheCodeSetsOnALabelIsTranslated) {
  engine::i18n::MoCatalog catalog;
  std::string error;
  ASSERT_TRUE(
      catalog.Load(std::filesystem::path(ROLLCHAIN_LOCALE_DIR) / "en/LC_MESSAGES/rollchain.mo", &error))
      << error;
  const std::regex literal(R"re((?:SetText|SetFormat)\(\s*"((?:[^"\\]|\\.)*)")re");
  int found = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "game")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
      std::string text = (*it)[1];
      if (!testing_support::HasChinese(text)) continue;
      ++found;
      EXPECT_NE(catalog.Find(text), nullptr)
          << "po/en.po does not translate \"" << text << "\" set in " << entry.path().filename();
    }
  }
  EXPECT_GE(found, 4) << "the shop's labels";
}

TEST_F(GameLanguageTest, WhatTheGameWritesKeepsItsChineseTexts) {
  GameLanguage::Use(Language::English);
  testing_support::TourEveryPage(world);
  // The message handed to the marquee, the labels' own texts and the log lines are the game's.
  EXPECT_EQ(GameLanguage::ScrollText, "你的钥匙数量已经达到上限了!");
  EXPECT_EQ(Label(UIName::MainPanel, "hint/Text").text(), "点击屏幕开始");
  EXPECT_TRUE(Logged(world, "钥匙3"));
}

TEST_F(GameLanguageTest, ASwitchReachesEveryLabelOnTheNextFrame) {
  engine::ui::Text& hint = Label(UIName::MainPanel, "hint/Text");
  world.Frame();
  EXPECT_EQ(hint.shownText(), "点击屏幕开始");
  GameLanguage::Use(Language::English);
  world.Frame();
  EXPECT_EQ(hint.shownText(), "Tap to start");
  EXPECT_EQ(hint.text(), "点击屏幕开始");
  GameLanguage::Use(Language::Chinese);
  world.Frame();
  EXPECT_EQ(hint.shownText(), "点击屏幕开始");
}

TEST_F(GameLanguageTest, WithoutItsCatalogEnglishIsLoggedOnceAndTheGameStaysChinese) {
  GameLanguage::SetCatalogFolder(world.dataDir() / "no-locale");
  GameLanguage::Use(Language::English);
  GameLanguage::Use(Language::English);
  world.Frame();
  EXPECT_EQ(Label(UIName::MainPanel, "hint/Text").shownText(), "点击屏幕开始");
  const auto& lines = world.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("language catalog not read: "); }),
            1);
}

}  // namespace
