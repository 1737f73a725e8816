/*
 * Settles the starting language by trying each source in turn until one gives a known code.
 */
#include "game/ui/language_choice.h"

#include "engine/platform/prefs.h"

Language LanguageFromLocale(const EnvReader& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    // An empty variable counts as unset.
    if (!value || !*value) continue;
    // The first filled variable decides alone: "en_US.UTF-8" gives English, "C" gives Chinese.
    return std::string_view(value).starts_with("en") ? Language::English : Language::Chinese;
  }
  return Language::Chinese;
}

Language ChooseLanguage(std::optional<Language> commandLine, const engine::Prefs& prefs,
                        std::string_view setting, const EnvReader& env) {
  if (commandLine) return *commandLine;
  if (auto picked = GameLanguage::FromCode(prefs.GetString(kLanguagePrefKey))) return *picked;
  // "auto" is no language code, so it falls through to the locale.
  if (auto configured = GameLanguage::FromCode(setting)) return *configured;
  return LanguageFromLocale(env);
}

void StoreLanguageChoice(engine::Prefs& prefs, Language language) {
  prefs.SetString(kLanguagePrefKey, GameLanguage::Code(language));
}
