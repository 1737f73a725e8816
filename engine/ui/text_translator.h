#pragma once
// The hook through which every label shows its text in the player's language. A label keeps its
// own text (the one the prefab or the code gave it) and shows what the translator makes of it;
// changing the translator re-translates every label on its next draw. No translator: labels
// show their own text.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

/// The shown text for a label's own text; returns the text itself when it has no translation.
using TextTranslator = std::function<std::string(const std::string&)>;

/// Installs `translator` (empty: none) for every label.
void SetTextTranslator(TextTranslator translator);
/// The label's own text as shown now.
std::string TranslateText(const std::string& text);
/// Bumped by each SetTextTranslator, so labels know their shown text is stale.
uint64_t TextTranslatorGeneration();

/// `format` with each "{N}" replaced by args[N]; other braces stay as they are.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args);

}  // namespace engine::ui
