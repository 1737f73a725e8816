#pragma once
// Lines of coloured runs: breaking at spaces and between Chinese characters, measuring with the
// font, and drawing the block into RGBA pixels.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/markup.h"

namespace engine::ui {

/// Where the text sits in its rect: the nine anchors.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLayoutSettings {
  int pixelSize = 14;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;       // break lines wider than maxWidth
  float maxWidth = 0.0f;   // pixels
  bool truncate = false;   // drop lines that do not fit in maxHeight
  float maxHeight = 0.0f;  // pixels
};

struct TextSegment {
  std::string text;
  glm::vec4 color{1.0f};
  int x = 0;  // from the line's left end
};

struct TextLine {
  std::vector<TextSegment> segments;
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;   // of the widest line
  int height = 0;  // of the whole block
  int lineHeight = 0;
  int pixelSize = 0;
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

TextLayout LayOutText(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings);

struct RenderedText {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, straight alpha
};

/// Draws the block, each line aligned within the widest.
RenderedText RenderText(Font& font, const TextLayout& layout);

/// 0 left, 1 centre, 2 right; and 0 upper, 1 middle, 2 lower.
inline int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace engine::ui
