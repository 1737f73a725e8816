/*
 * Draws a string by rasterising it into one texture and placing that as a single quad. SetText and
 * SetFormat store the source, and shownText gives the translated result. Populate gathers what
 * affects the picture into a Key and calls Rebuild when the key, the text or the painter has
 * changed; otherwise it reuses the texture. Rebuild picks a size with FitPixels, lays the text out
 * with Lay and uploads the image. Layout works in pixels and the mesh in canvas units, with ppu
 * converting between them.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

Text::Text() { SetColor({50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}); }

void Text::Deserialize(const nlohmann::json& f) {
  DeserializeGraphic(f, {"text", "fontSize", "fontStyle", "lineSpacing", "alignment", "supportRichText",
                         "horizontalOverflow", "verticalOverflow", "resizeTextForBestFit",
                         "resizeTextMinSize", "resizeTextMaxSize"});
  if (f.contains("text")) SetText(fields::String(f, "text", text_));
  fontSize_ = fields::Int(f, "fontSize", fontSize_);
  fontStyle_ = fields::Enum(f, "fontStyle", {"Normal", "Bold", "Italic", "BoldAndItalic"}, fontStyle_);
  lineSpacing_ = fields::Float(f, "lineSpacing", lineSpacing_);
  alignment_ = fields::Enum(f, "alignment",
                            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"},
                            alignment_);
  richText_ = fields::Bool(f, "supportRichText", richText_);
  horizontalOverflow_ = fields::Enum(f, "horizontalOverflow", {"Wrap", "Overflow"}, horizontalOverflow_);
  verticalOverflow_ = fields::Enum(f, "verticalOverflow", {"Overflow", "Truncate"}, verticalOverflow_);
  bestFit_ = fields::Bool(f, "resizeTextForBestFit", bestFit_);
  bestFitMin_ = fields::Int(f, "resizeTextMinSize", bestFitMin_);
  bestFitMax_ = fields::Int(f, "resizeTextMaxSize", bestFitMax_);
  // Checked once the fields are read, so a minimum given alone is also compared with the maximum
  // already in place.
  if (fontSize_ <= 0) fields::Fail("fontSize", "must be above 0");
  if (bestFitMin_ <= 0 || bestFitMax_ < bestFitMin_)
    fields::Fail("resizeTextMinSize", "must be above 0 and at most resizeTextMaxSize");
}

void Text::SetText(std::string text) {
  // Equal text is skipped just when it was set as plain text. After SetFormat the same string
  // still has to replace the format, because the two are translated differently.
  if (!formatted_ && text == text_) return;
  text_ = std::move(text);
  formatted_ = false;
  format_.clear();
  args_.clear();
  shownValid_ = false;
}

void Text::SetFormat(std::string format, std::vector<std::string> args) {
  // text_ gets the untranslated filled string. It must be filled before format and args are moved
  // away below.
  text_ = FillPlaceholders(format, args);
  format_ = std::move(format);
  args_ = std::move(args);
  formatted_ = true;
  shownValid_ = false;
}

const std::string& Text::shownText() const {
  uint64_t generation = TextTranslatorGeneration();
  // The cached string holds until the text is set again or the translator's generation moves on,
  // so a new translation reaches the screen without another SetText.
  if (shownValid_ && shownGeneration_ == generation) return shown_;
  // The format is translated before its arguments go in, so one translation serves whatever values
  // are filled in, and the arguments themselves are not translated.
  shown_ = formatted_ ? FillPlaceholders(TranslateText(format_), args_) : TranslateText(text_);
  shownGeneration_ = generation;
  shownValid_ = true;
  return shown_;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  bestFit_ = on;
  bestFitMin_ = minSize;
  bestFitMax_ = maxSize;
}

const std::shared_ptr<Font>& Text::font() {
  if (!font_) font_ = Font::Default();
  return font_;
}

void Text::OnDestroy() {
  Canvas* canvas = Canvas::RootOf(gameObject());
  // Without a canvas there is no painter to give the texture back to, and ReleaseTexture just
  // drops the handle.
  ReleaseTexture(canvas ? canvas->painter() : nullptr);
}

void Text::ReleaseTexture(UiPainter* current) {
  // Only the painter that made the texture can take it back; a texture of a painter that is
  // gone went with it.
  if (texture_ && current && current->serial() == textureSerial_) current->DestroyTexture(texture_);
  texture_ = {};
}

Text::Key Text::MakeKey(const Rect& rect, float ppu) const {
  Key k;
  // Rounded to whole pixels and kept at 1 or more: size 14 at 1.5 pixels per unit gives 21.
  k.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ppu)));
  k.color = color();
  k.alignment = static_cast<int>(alignment_);
  k.style = static_cast<int>(fontStyle_);
  k.richText = richText_;
  k.wrap = horizontalOverflow_ == HorizontalOverflow::Wrap;
  k.truncate = verticalOverflow_ == VerticalOverflow::Truncate;
  k.bestFit = bestFit_;
  // The rect's width and height enter the key just where they affect the layout, so resizing the
  // rect of overflowing text does not rasterise it again.
  if (k.wrap || k.bestFit) k.maxWidth = static_cast<int>(std::lround(rect.width() * ppu));
  if (k.truncate || k.bestFit) k.maxHeight = static_cast<int>(std::lround(rect.height() * ppu));
  if (k.bestFit) {
    k.minPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(bestFitMin_) * ppu)));
    // Keeps the maximum from falling below the minimum, so the search in FitPixels starts with a
    // valid range.
    k.maxPixels = std::max(k.minPixels, static_cast<int>(std::lround(static_cast<float>(bestFitMax_) * ppu)));
  }
  k.lineSpacing = lineSpacing_;
  return k;
}

TextLayout Text::Lay(Font& f, const Key& k, int pixelSize) const {
  TextLayoutSettings s;
  s.pixelSize = pixelSize;
  s.style = static_cast<FontStyle>(k.style);
  s.lineSpacing = k.lineSpacing;
  s.alignment = static_cast<TextAnchor>(k.alignment);
  s.wrap = k.wrap;
  s.maxWidth = static_cast<float>(k.maxWidth);
  s.truncate = k.truncate;
  s.maxHeight = static_cast<float>(k.maxHeight);
  // The colour goes into the markup runs and so into the picture itself, which is why it is part
  // of the key.
  return LayOutText(f, ParseMarkup(shownText(), k.color, k.richText), s);
}

// The largest size whose layout fits the rect; the smallest when none does.
int Text::FitPixels(Font& f, const Key& k) const {
  if (!k.bestFit) return k.pixelSize;
  auto fits = [&](int px) {
    TextLayout l = Lay(f, k, px);
    return l.height <= k.maxHeight && l.width <= k.maxWidth;
  };
  int lo = k.minPixels, hi = k.maxPixels;
  // Binary search, relying on larger sizes not fitting once a smaller one fails. Each probe lays
  // out the whole text, so 10..40 takes about five layouts instead of up to 31.
  while (lo < hi) {
    // Rounds up so the range shrinks each time: with lo 20 and hi 21, rounding down would give 20
    // again and, if that fits, loop forever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

TextLayout Text::LayOutIn(const Rect& rect, float ppu) {
  Font* f = font().get();
  if (!f || shownText().empty()) return {};
  Key k = MakeKey(rect, ppu);
  // Uses the same key and size search as Rebuild, so the same rect and ppu give the layout that is
  // drawn, without touching the texture.
  return Lay(*f, k, FitPixels(*f, k));
}

void Text::Rebuild(const Key& k, UiPainter& painter, float ppu) {
  ReleaseTexture(&painter);
  // Key, text and built_ are recorded before the early returns, so empty text or an empty image is
  // not rebuilt on each Populate.
  key_ = k;
  keyText_ = shownText();
  built_ = true;
  ++rebuildCount_;
  drawnSize_ = {};
  Font* f = font().get();
  if (!f || keyText_.empty()) return;
  int pixels = FitPixels(*f, k);
  // Converted back to canvas units, so best fit choosing 30 pixels at 2 pixels per unit reports
  // 15.
  drawnFontSize_ = static_cast<float>(pixels) / ppu;
  RenderedText image = RenderText(*f, Lay(*f, k, pixels));
  if (image.width <= 0 || image.height <= 0) return;
  texture_ = painter.CreateTexture(image.width, image.height, image.rgba.data());
  textureSerial_ = painter.serial();
  drawnSize_ = glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)) / ppu;
}

void Text::Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) {
  float ppu = context.pixelsPerUnit > 0.0f ? context.pixelsPerUnit : 1.0f;
  Key k = MakeKey(rect, ppu);
  // A texture belongs to the painter that made it. With no texture there is nothing to remake, so
  // a new painter alone does not force a rebuild.
  bool painterChanged = texture_ && textureSerial_ != context.painter.serial();
  if (!built_ || shownText() != keyText_ || !(k == key_) || painterChanged) Rebuild(k, context.painter, ppu);
  if (!texture_) return;
  int h = HorizontalOf(alignment_), v = VerticalOf(alignment_);
  glm::vec2 min;
  // h runs from left to right and v from top to bottom, with y pointing up. An image 40 wide
  // centred in 0..100 starts at 30; one larger than the rect spills over on the sides it is not
  // aligned to.
  min.x = h == 0 ? rect.min.x : h == 1 ? rect.center().x - drawnSize_.x * 0.5f : rect.max.x - drawnSize_.x;
  min.y = v == 0 ? rect.max.y - drawnSize_.y : v == 1 ? rect.center().y - drawnSize_.y * 0.5f : rect.min.y;
  // The vertex colour is white because the text colour is already in the pixels; using it here
  // would apply it twice.
  mesh.AddRect({min, min + drawnSize_}, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec4(1.0f), texture_);
}

float Text::preferredWidth() {
  Font* f = font().get();
  if (!f || shownText().empty()) return 0.0f;
  Key k = MakeKey({}, 1.0f);
  // Measures the text at its set size with no limits from the rect. At 1 pixel per unit the
  // layout's pixels are canvas units.
  k.wrap = k.truncate = k.bestFit = false;
  return static_cast<float>(Lay(*f, k, k.pixelSize).width);
}

float Text::preferredHeight() {
  Font* f = font().get();
  if (!f || shownText().empty()) return 0.0f;
  Rect r;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) r = rt->rect();
  Key k = MakeKey(r, 1.0f);
  // Wrapping stays on, unlike in preferredWidth, because the height depends on how many lines the
  // current width produces. Truncation and best fit are off, since both would bend the result to
  // the current height.
  k.truncate = k.bestFit = false;
  return static_cast<float>(Lay(*f, k, k.pixelSize).height);
}

}  // namespace engine::ui
