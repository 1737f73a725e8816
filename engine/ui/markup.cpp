/*
 * Splits text into runs of one colour by following nested colour tags. FindTags collects the tags
 * that can be read and keeps only those with a partner, so ParseMarkup can treat them as a
 * balanced stack. Dropped tags stay in the text as ordinary characters.
 */
#include "engine/ui/markup.h"

#include "engine/ui/color.h"

namespace engine::ui {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct Tag {
  size_t begin, end;  // [begin, end) in the text
  bool opening;
  glm::vec4 color{1.0f};
  bool matched = false;
};

/// Finds the well-formed colour tags, in order.
std::vector<Tag> FindTags(std::string_view text) {
  std::vector<Tag> tags;
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with(kClose)) {
      tags.push_back({i, i + kClose.size(), false});
    } else if (rest.starts_with(kOpen)) {
      size_t close = rest.find('>');
      if (close == std::string_view::npos) continue;
      std::string_view value = rest.substr(kOpen.size(), close - kOpen.size());
      // The colour may stand in double quotes, which are stripped before parsing.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      glm::vec4 c;
      if (ParseHexColor(value, c)) tags.push_back({i, i + close + 1, true, c});
    }
  }
  // Pair each closing tag with the innermost open one; the rest stay literal text.
  std::vector<size_t> open;
  for (size_t k = 0; k < tags.size(); ++k) {
    if (tags[k].opening) {
      open.push_back(k);
    } else if (!open.empty()) {
      // With two tags open and a single closing one, the inner tag gets the partner and the outer
      // stays literal.
      tags[open.back()].matched = tags[k].matched = true;
      open.pop_back();
    }
  }
  std::erase_if(tags, [](const Tag& t) { return !t.matched; });
  return tags;
}

void Append(std::vector<TextRun>& runs, std::string_view text, glm::vec4 color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text, glm::vec4 base, bool richText) {
  std::vector<TextRun> runs;
  if (!richText) {
    Append(runs, text, base);
    return runs;
  }
  // The base colour sits at the bottom and is never popped, because every closing tag that reaches
  // the loop follows its own opening one.
  std::vector<glm::vec4> colors{base};
  size_t at = 0;
  for (const Tag& tag : FindTags(text)) {
    Append(runs, text.substr(at, tag.begin - at), colors.back());
    if (tag.opening)
      colors.push_back(tag.color);
    else
      colors.pop_back();
    at = tag.end;
  }
  // Adds what follows the last tag, or the whole text when there are none.
  Append(runs, text.substr(at), colors.back());
  return runs;
}

}  // namespace engine::ui
