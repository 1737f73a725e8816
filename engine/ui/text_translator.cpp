/*
 * Keeps one process-wide translator with a counter that rises on each install, so a cached
 * translation can be recognised as stale, and fills numbered placeholders independently of it.
 */
#include "engine/ui/text_translator.h"

namespace engine::ui {

namespace {
struct State {
  TextTranslator translator;
  uint64_t generation = 0;
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

void SetTextTranslator(TextTranslator translator) {
  Current().translator = std::move(translator);
  ++Current().generation;
}

std::string TranslateText(const std::string& text) {
  const TextTranslator& t = Current().translator;
  return t && !text.empty() ? t(text) : text;
}

uint64_t TextTranslatorGeneration() { return Current().generation; }

std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] == '{') {
      std::size_t close = format.find('}', i + 1);
      // Allows one or two digits, so the number parsed below stays small: "{12}" is looked up,
      // while "{}" and "{123}" are copied as written. An inserted value is not scanned again, so
      // braces inside it stay.
      if (close != std::string::npos && close > i + 1 && close - i <= 3) {
        std::string digits = format.substr(i + 1, close - i - 1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
          std::size_t n = std::stoul(digits);
          if (n < args.size()) {
            out += args[n];
            i = close + 1;
            continue;
          }
        }
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace engine::ui
