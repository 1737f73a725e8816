/*
 * Pins down how the language is chosen: the command line first, then the player's stored pick,
 * then the settings file, and the locale when the setting is "auto". The environment is passed in
 * as a function, so the tests answer from a map and leave the process's own variables alone. The
 * last test covers the settings file's side of it, which values Parse accepts.
 */
#include "game/ui/language_choice.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "game/services/game_settings.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

// Stands in for getenv: null for a variable that is not set, but an empty string for one set to
// nothing, which the locale rules treat as skipped too. The map moves into the lambda, so the
// returned pointers stay valid while that reader lives.
EnvReader Env(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(LanguageChoiceTest, TheLocaleGivesEnglishForAnyEnLocaleAndChineseForEveryOther) {
  struct Case {
    std::map<std::string, std::string> env;
    Language expected;
  };
  // English needs a locale that starts with the language en, with or without country and encoding;
  // an empty environment, C, POSIX and German all end in Chinese.
  const Case cases[] = {
      {{}, Language::Chinese},
      {{{"LANG", "en_US.UTF-8"}}, Language::English},
      {{{"LANG", "en"}}, Language::English},
      {{{"LANG", "en_GB"}}, Language::English},
      {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
      {{{"LANG", "de_DE.UTF-8"}}, Language::Chinese},
      {{{"LANG", "C"}}, Language::Chinese},
      {{{"LANG", "C.UTF-8"}}, Language::Chinese},
      {{{"LANG", "POSIX"}}, Language::Chinese},
      // LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one is skipped.
      {{{"LC_ALL", "C"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Chinese},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_AU.UTF-8"}}, Language::English},
  };
  for (const Case& c : cases) {
    // Lists the variables in the failure message, since the cases have no names.
    std::string where;
    for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
    EXPECT_EQ(LanguageFromLocale(Env(c.env)), c.expected) << where;
  }
}

TEST(LanguageChoiceTest, CommandLineThenThePlayersPickThenTheSettingThenTheLocale) {
  engine::testing_support::TempFolder folder;
  engine::Prefs prefs(folder / "prefs.json");
  EnvReader english = Env({{"LANG", "en_US.UTF-8"}});
  EXPECT_EQ(ChooseLanguage(std::nullopt, prefs, "auto", english), Language::English);
  // With nothing stored yet, a setting other than "auto" wins over the locale.
  EXPECT_EQ(ChooseLanguage(std::nullopt, prefs, "zh", english), Language::Chinese);
  EXPECT_EQ(ChooseLanguage(std::nullopt, prefs, "en", Env({})), Language::English);
  StoreLanguageChoice(prefs, Language::Chinese);
  // A second Prefs on the same path shows that the pick reached the disk and not just the first
  // object's memory.
  EXPECT_EQ(engine::Prefs(folder / "prefs.json").GetString(kLanguagePrefKey), "zh");
  EXPECT_EQ(ChooseLanguage(std::nullopt, prefs, "en", english), Language::Chinese);
  // Stored pick, setting and empty environment would all give Chinese here, so English can come
  // from the command line alone.
  EXPECT_EQ(ChooseLanguage(Language::English, prefs, "zh", Env({})), Language::English);
  // A damaged pick is passed over.
  prefs.SetString(kLanguagePrefKey, "klingon");
  EXPECT_EQ(ChooseLanguage(std::nullopt, prefs, "auto", english), Language::English);
}

TEST(LanguageChoiceTest, TheSettingsFileNamesAutoZhOrEn) {
  EXPECT_EQ(GameSettings::Parse("", "test").game.language, "auto");
  EXPECT_EQ(GameSettings::Parse("[game]\nlanguage = \"en\"\n", "test").game.language, "en");
  // Captured from here on, so the one line expected belongs to "fr". The language falls back to
  // "auto", not to a fixed language.
  engine::LogCapture log;
  EXPECT_EQ(GameSettings::Parse("[game]\nlanguage = \"fr\"\n", "settings.toml").game.language, "auto");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "settings.toml: unknown language \"fr\"; using auto");
}

}  // namespace
