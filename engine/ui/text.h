#pragma once
// A label: UTF-8 text with colour markup, laid out in its rect by one of nine anchors, drawn
// from a texture rendered at the window's pixel size. The texture is remade only when what it
// shows changes (text, size, colour, layout), so an unchanged text costs a comparison per frame.
//
// Prefab fields ("Text"), besides "color" (default "#323232") and "raycastTarget": "text"
// (""); "fontSize" (canvas units, 14); "fontStyle" "Normal" | "Bold" | "Italic" |
// "BoldAndItalic"; "lineSpacing" (1); "alignment" "UpperLeft" (default) | "UpperCenter" |
// "UpperRight" | "MiddleLeft" | "MiddleCenter" | "MiddleRight" | "LowerLeft" | "LowerCenter" |
// "LowerRight"; "supportRichText" (true); "horizontalOverflow" "Wrap" (default) | "Overflow";
// "verticalOverflow" "Overflow" (default) | "Truncate"; "resizeTextForBestFit" (false),
// "resizeTextMinSize" (10), "resizeTextMaxSize" (40): the largest size in that range that fits.
//
// The text shown is the label's own text passed through the text translator (text_translator.h);
// a text made from a format keeps the format for translating and fills in its values after.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/markup.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_translator.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Overflow, Truncate };

  Text();
  std::string_view typeName() const override { return "Text"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnDestroy() override;
  void Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) override;

  /// The label's own text, as the prefab or the code set it (values filled in).
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  /// Sets the text to `format` with "{N}" replaced by args[N]; the format is what gets translated.
  void SetFormat(std::string format, std::vector<std::string> args);
  /// The text as the player sees it: translated, then filled in.
  const std::string& shownText() const;
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  FontStyle fontStyle() const { return fontStyle_; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalOverflow o) { horizontalOverflow_ = o; }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalOverflow o) { verticalOverflow_ = o; }
  void SetBestFit(bool on, int minSize, int maxSize);
  /// The font (default: Font::Default()).
  const std::shared_ptr<Font>& font();

  /// The coloured runs of the shown text after markup.
  std::vector<TextRun> runs() const { return ParseMarkup(shownText(), color(), richText_); }
  /// Width in canvas units of the text on one line at its font size.
  float preferredWidth();
  /// Height in canvas units of the text wrapped (if it wraps) at its rect's width.
  float preferredHeight();

  /// The lines as they are drawn in `rect` at `pixelsPerUnit` window pixels per canvas unit, best
  /// fit applied; empty when there is no font or nothing to show.
  TextLayout LayOutIn(const Rect& rect, float pixelsPerUnit);

  /// The font size last drawn with, in canvas units (differs from fontSize with best fit).
  float drawnFontSize() const { return drawnFontSize_; }
  /// The texture last drawn (empty when the text shows nothing) and its size in pixels.
  TextureHandle texture() const { return texture_; }
  /// How many times the texture was remade, for tests and benchmarks.
  int rebuildCount() const { return rebuildCount_; }

 private:
  // Everything the texture depends on but the text itself, which is compared in place so an
  // unchanged label copies nothing.
  struct Key {
    int pixelSize = 0;
    glm::vec4 color{0.0f};
    int alignment = 0, style = 0;
    bool richText = true, wrap = false, truncate = false, bestFit = false;
    int maxWidth = 0, maxHeight = 0, minPixels = 0, maxPixels = 0;
    float lineSpacing = 1.0f;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(const Rect& rect, float pixelsPerUnit) const;
  TextLayout Lay(Font& font, const Key& key, int pixelSize) const;
  int FitPixels(Font& font, const Key& key) const;
  void Rebuild(const Key& key, UiPainter& painter, float pixelsPerUnit);
  void ReleaseTexture(UiPainter* current);

  std::string text_;
  std::string format_;  // with args_, when the text was made from a format
  std::vector<std::string> args_;
  bool formatted_ = false;
  mutable std::string shown_;
  mutable uint64_t shownGeneration_ = 0;
  mutable bool shownValid_ = false;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Overflow;
  bool bestFit_ = false;
  int bestFitMin_ = 10, bestFitMax_ = 40;
  std::shared_ptr<Font> font_;

  Key key_;
  std::string keyText_;
  bool built_ = false;
  TextureHandle texture_;
  uint64_t textureSerial_ = 0;
  glm::vec2 drawnSize_{0.0f};  // canvas units
  float drawnFontSize_ = 0.0f;
  int rebuildCount_ = 0;
};

}  // namespace engine::ui
