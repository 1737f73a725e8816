#pragma once
// The texts' colour markup: <color=#RRGGBB>…</color> (or #RRGGBBAA), nestable. A tag without
// its partner, or one this game does not know, is shown as it is written.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextRun {
  std::string text;
  glm::vec4 color{1.0f};
  bool operator==(const TextRun&) const = default;
};

/// The text split into runs of one colour each, in order; `base` outside every span. Without
/// `richText` the whole text is one run. Adjacent runs of the same colour are merged and empty
/// ones dropped.
std::vector<TextRun> ParseMarkup(std::string_view text, glm::vec4 base, bool richText = true);

}  // namespace engine::ui
