/*
 * Keeps the interface language in one process-wide state and installs the translator that labels
 * go through. Switching to English fetches the catalog and wraps it in a lookup; Chinese, or a
 * catalog that cannot be read, installs an empty translator. The catalog is tried once per folder,
 * so the folder must be set before the first switch to English.
 */
#include "game/ui/game_language.h"

#include <memory>

#include "engine/i18n/mo_catalog.h"
#include "engine/platform/log.h"
#include "engine/ui/text_translator.h"

namespace {

constexpr const char* kDomain = "rollchain";

struct LanguageState {
  Language current = Language::Chinese;
  std::filesystem::path folder;
  std::shared_ptr<const engine::i18n::MoCatalog> english;  // read on first use
  bool englishTried = false;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

std::shared_ptr<const engine::i18n::MoCatalog> EnglishCatalog() {
  LanguageState& s = State();
  if (s.englishTried) return s.english;
  // Marked before reading, so a failed load is not tried and logged again until the folder
  // changes.
  s.englishTried = true;
  auto catalog = std::make_shared<engine::i18n::MoCatalog>();
  std::string error;
  if (catalog->Load(s.folder / "en" / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), &error))
    s.english = std::move(catalog);
  else
    engine::Log("language catalog not read: " + error);
  return s.english;
}

// A label whose text ends in dots that come and go (the loading text) is its words plus an
// animation: the words are translated and the dots kept.
std::string Lookup(const engine::i18n::MoCatalog& catalog, const std::string& text) {
  if (const std::string* found = catalog.Find(text)) return *found;
  // For "abc.." the stem ends at index 2: "abc" is looked up and ".." appended to its translation.
  // A text of dots alone has no stem and comes back unchanged.
  std::size_t stem = text.find_last_not_of('.');
  if (stem != std::string::npos && stem + 1 < text.size())
    if (const std::string* found = catalog.Find(std::string_view(text).substr(0, stem + 1)))
      return *found + text.substr(stem + 1);
  return text;
}

}  // namespace

std::string_view GameLanguage::Code(Language language) { return language == Language::English ? "en" : "zh"; }

std::optional<Language> GameLanguage::FromCode(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

void GameLanguage::SetCatalogFolder(std::filesystem::path folder) {
  LanguageState& s = State();
  if (folder == s.folder) return;
  s.folder = std::move(folder);
  // A translator already installed holds its own reference and keeps the old catalog until the
  // next Use.
  s.english.reset();
  s.englishTried = false;
}

Language GameLanguage::Current() { return State().current; }

void GameLanguage::Use(Language language) {
  // Set before the catalog is tried, so Current() reports English even when the labels stay
  // Chinese.
  State().current = language;
  auto catalog = language == Language::English ? EnglishCatalog() : nullptr;
  if (!catalog) {
    engine::ui::SetTextTranslator({});
    return;
  }
  engine::ui::SetTextTranslator([catalog](const std::string& text) { return Lookup(*catalog, text); });
}
