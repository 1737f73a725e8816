/*
 * Turns coloured runs into positioned lines, then paints those lines into an RGBA block. Layout
 * cuts the runs into words that may not be broken, measures each with the font, splits those too
 * wide for a wrapped line, and fills lines greedily from left to right; truncation and the block's
 * size come last, from the finished lines. Painting takes its positions from the layout instead of
 * measuring again, so it needs the same font the layout was measured with.
 */
#include "engine/ui/text_layout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/utf8.h"

namespace engine::ui {
namespace {

// --- Words -----------------------------------------------------------------------------------

struct Fragment {
  int run;
  std::string text;
  int width = 0;
};

/// What a line may not be broken inside: a word, one space, one wide (CJK) character, or a
/// line break.
struct Word {
  enum Kind { Text, Space, Break } kind = Text;
  std::vector<Fragment> fragments;
  int width = 0;
};

// The length of the next sequence of `s`: a well-formed one, or an ill-formed prefix.
size_t NextSequence(std::string_view s) {
  // Callers step forward by this length, so an ill-formed prefix has to yield its own length and
  // not 0, or their loops would not end.
  size_t bad = 0;
  size_t n = utf8::SequenceLength(s, bad);
  return n ? n : bad;
}

// One sequence of a run; an ill-formed one is drawn as U+FFFD.
uint32_t Decode(std::string_view sequence) { return utf8::TakeCodePoint(sequence); }

/// Chinese, Japanese and Korean text and full-width punctuation: a line may break on either side.
bool IsWide(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

class WordBuilder {
 public:
  explicit WordBuilder(std::vector<Word>& out) : out_(out) {}

  // A colour change inside a word starts a new fragment, not a new word, so "ab" in run 0 followed
  // by "cd" in run 1 stays unbreakable. A tab counts as one space and a carriage return is
  // dropped, which makes "\r\n" a single break.
  void Add(int run, std::string_view cp) {
    uint32_t code = Decode(cp);
    if (code == '\n') {
      Flush();
      out_.push_back({Word::Break, {}, 0});
    } else if (code == ' ' || code == '\t') {
      Flush();
      out_.push_back({Word::Space, {{run, " "}}, 0});
    } else if (IsWide(code)) {
      Flush();
      out_.push_back({Word::Text, {{run, std::string(cp)}}, 0});
    } else if (code != '\r') {
      auto& frags = current_.fragments;
      if (frags.empty() || frags.back().run != run) frags.push_back({run, {}});
      frags.back().text += cp;
    }
  }
  void Flush() {
    if (!current_.fragments.empty()) out_.push_back(std::move(current_));
    current_ = Word{};
  }

 private:
  std::vector<Word>& out_;
  Word current_;
};

std::vector<Word> SplitWords(const std::vector<TextRun>& runs) {
  std::vector<Word> words;
  WordBuilder builder(words);
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    std::string_view text = runs[r].text;
    for (size_t i = 0; i < text.size();) {
      size_t n = NextSequence(text.substr(i));
      builder.Add(r, text.substr(i, n));
      i += n;
    }
  }
  builder.Flush();
  return words;
}

void Measure(Word& w, Font& font, const TextLayoutSettings& s) {
  w.width = 0;
  for (auto& f : w.fragments) {
    f.width = font.MeasureWidth(f.text, s.pixelSize, s.style);
    w.width += f.width;
  }
}

/// A word too wide for a line, one character per word.
std::vector<Word> SplitCharacters(const Word& w, Font& font, const TextLayoutSettings& s) {
  std::vector<Word> out;
  for (const auto& f : w.fragments)
    for (size_t i = 0; i < f.text.size();) {
      size_t n = NextSequence(std::string_view(f.text).substr(i));
      Word c{Word::Text, {{f.run, f.text.substr(i, n)}}, 0};
      Measure(c, font, s);
      out.push_back(std::move(c));
      i += n;
    }
  return out;
}

// --- Lines -----------------------------------------------------------------------------------

class LineBuilder {
 public:
  LineBuilder(const std::vector<TextRun>& runs, TextLayout& out) : runs_(runs), out_(out) {}

  int width() const { return width_; }
  bool empty() const { return words_.empty(); }
  void Add(const Word& w) {
    // Just the pointer is kept, so the words must stay in place until Finish has read them.
    words_.push_back(&w);
    width_ += w.width;
  }
  // A line with no words is still pushed, so "a\n\nb" yields three lines and keeps its blank one.
  void Finish() {
    while (!words_.empty() && words_.back()->kind == Word::Space) {  // trailing spaces take no room
      width_ -= words_.back()->width;
      words_.pop_back();
    }
    TextLine line;
    line.width = width_;
    int x = 0;
    for (const Word* w : words_)
      for (const auto& f : w->fragments) {
        if (line.segments.empty() || segmentRun_ != f.run) {
          // The offset is the width of what came before in the line: after 20 pixels of run 0, run
          // 1 starts at x 20.
          line.segments.push_back({{}, runs_[f.run].color, x});
          segmentRun_ = f.run;
        }
        line.segments.back().text += f.text;
        x += f.width;
      }
    out_.lines.push_back(std::move(line));
    words_.clear();
    width_ = 0;
    segmentRun_ = -1;
  }

 private:
  const std::vector<TextRun>& runs_;
  TextLayout& out_;
  std::vector<const Word*> words_;
  int width_ = 0;
  int segmentRun_ = -1;
};

}  // namespace

TextLayout LayOutText(Font& font, const std::vector<TextRun>& runs, const TextLayoutSettings& s) {
  TextLayout layout;
  layout.pixelSize = s.pixelSize;
  layout.style = s.style;
  layout.alignment = s.alignment;
  // At least 1, so zero or negative spacing cannot put lines on the same row or upwards. A skip of
  // 17 at spacing 1.5 gives 25.5, rounded to 26.
  layout.lineHeight = std::max(1, static_cast<int>(std::lround(font.LineSkip(s.pixelSize) * s.lineSpacing)));
  std::vector<Word> words = SplitWords(runs);
  for (auto& w : words) Measure(w, font, s);
  if (s.wrap) {
    // Words wider than a whole line are broken between characters.
    std::vector<Word> fitted;
    for (auto& w : words) {
      if (w.kind == Word::Text && w.width > s.maxWidth &&
          w.fragments.size() + w.fragments[0].text.size() > 1) {
        for (auto& c : SplitCharacters(w, font, s)) fitted.push_back(std::move(c));
      } else {
        fitted.push_back(std::move(w));
      }
    }
    words = std::move(fitted);
  }

  LineBuilder line(runs, layout);
  bool wrapped = false;  // the current line began at a wrap, so leading spaces go
  for (const Word& w : words) {
    if (w.kind == Word::Break) {
      line.Finish();
      // Spaces after a written line break are kept as indentation.
      wrapped = false;
      continue;
    }
    // With maxWidth 100, a line at 90 and a word of 20 make 110, so the word moves to the next
    // line; exactly 100 still fits. An empty line takes its word whatever the width, which avoids
    // pushing a blank line before it.
    if (s.wrap && !line.empty() && line.width() + w.width > s.maxWidth) {
      line.Finish();
      wrapped = true;
    }
    if (line.empty() && wrapped && w.kind == Word::Space) continue;
    line.Add(w);
  }
  line.Finish();

  int fontHeight = font.Height(s.pixelSize);
  if (s.truncate) {
    size_t fit = 0;
    // The last line needs the font's height, not a full line step: with steps of 20, a font height
    // of 18 and maxHeight 60, lines end at 18, 38 and 58, so three fit and a fourth at 78 does
    // not.
    while (fit < layout.lines.size() &&
           static_cast<float>(static_cast<int>(fit) * layout.lineHeight + fontHeight) <= s.maxHeight)
      ++fit;
    layout.lines.resize(fit);
  }
  for (const auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
  if (!layout.lines.empty())
    layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineHeight + fontHeight;
  return layout;
}

namespace {

/// Straight-alpha "over" of one RGBA pixel onto another.
void Over(uint8_t* dst, const uint8_t* src, float alphaScale) {
  float sa = static_cast<float>(src[3]) / 255.0f * alphaScale;
  // Past this check the combined alpha is above zero, so the division below is defined. White at
  // half alpha over opaque black gives 127.5, stored as 128.
  if (sa <= 0.0f) return;
  float da = static_cast<float>(dst[3]) / 255.0f;
  float oa = sa + da * (1.0f - sa);
  for (int c = 0; c < 3; ++c) {
    float v = (static_cast<float>(src[c]) * sa + static_cast<float>(dst[c]) * da * (1.0f - sa)) / oa;
    dst[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  }
  dst[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RenderedText RenderText(Font& font, const TextLayout& layout) {
  RenderedText out;
  if (layout.width <= 0 || layout.height <= 0) return out;
  TTF_Font* f = font.At(layout.pixelSize, layout.style);
  if (!f) return out;
  out.width = layout.width;
  out.height = layout.height;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  int horizontal = HorizontalOf(layout.alignment);
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    // Slack is split in whole pixels: a centred line of 61 in a block of 100 starts at 19.
    int lineX = horizontal == 0   ? 0
                : horizontal == 1 ? (layout.width - line.width) / 2
                                  : layout.width - line.width;
    int lineY = static_cast<int>(li) * layout.lineHeight;
    for (const TextSegment& seg : line.segments) {
      // Drawn opaque, because the run's own alpha is applied once, in Over, on top of the glyph
      // coverage.
      SDL_Color color{Channel(seg.color.x), Channel(seg.color.y), Channel(seg.color.z), 255};
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, seg.text.c_str(), color);
      if (!glyphs) continue;
      // This format lies in memory as R, G, B, A bytes on little-endian machines, the order Over
      // reads and the output stores.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(glyphs);
      if (!rgba) continue;
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        int ty = lineY + y;
        // A glyph surface can reach past the block, so pixels outside are skipped to keep writes
        // inside the buffer.
        if (ty < 0 || ty >= out.height) continue;
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
          int tx = lineX + seg.x + x;
          if (tx < 0 || tx >= out.width) continue;
          Over(&out.rgba[(static_cast<size_t>(ty) * out.width + tx) * 4], row + x * 4, seg.color.w);
        }
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  return out;
}

}  // namespace engine::ui
