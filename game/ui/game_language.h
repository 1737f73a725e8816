#pragma once
// The interface's language, and the message the marquee shows next. Chinese is the game's own
// language: its texts are the message ids of the catalogs, so Chinese needs no catalog and a
// missing catalog leaves the game in Chinese. Only what the player sees is translated; log lines,
// save files and reported events keep their Chinese texts whatever the language.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/context_value.h"

enum class Language { Chinese, English };

struct GameLanguage {
  /// The message the marquee shows next; set by whoever opens it.
  static inline ContextValue<std::string> ScrollText{{}};

  /// The code of `language` in settings, preferences and --lang: "zh" or "en".
  static std::string_view Code(Language language);
  /// The language of a code; none for anything else.
  static std::optional<Language> FromCode(std::string_view code);

  /// The folder holding <code>/LC_MESSAGES/rollchain.mo.
  static void SetCatalogFolder(std::filesystem::path folder);

  /// The language the interface shows (Chinese until Use).
  static Language Current();
  /// Shows every label in `language` from its next draw. English reads its catalog on first use;
  /// when that fails the reason is logged and the labels stay Chinese.
  static void Use(Language language);
};
