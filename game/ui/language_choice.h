#pragma once
// Which language a run starts in: the command line's for that run; else the player's last pick
// on the settings page (kept in the preferences); else the settings file's [game] language,
// where "auto" follows the locale.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/game_language.h"

namespace engine {
class Prefs;
}

/// The preference key of the settings page's language switch ("zh" or "en").
inline constexpr std::string_view kLanguagePrefKey = "GAME_LANGUAGE";

/// Reads an environment variable; null when unset.
using EnvReader = std::function<const char*(const char*)>;

/// The locale's language, looked up the way the C library does (LC_ALL, then LC_MESSAGES, then
/// LANG; the first set and non-empty wins): English for any en* locale, Chinese for every other,
/// C and POSIX included.
Language LanguageFromLocale(const EnvReader& env);

/// The language for this run. `setting` is the settings file's value ("auto", "zh" or "en").
Language ChooseLanguage(std::optional<Language> commandLine, const engine::Prefs& prefs,
                        std::string_view setting, const EnvReader& env);

/// Remembers the player's pick for the next runs.
void StoreLanguageChoice(engine::Prefs& prefs, Language language);
