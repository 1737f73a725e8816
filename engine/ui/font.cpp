/*
 * Locates a font file for a family name, opens it through SDL_ttf and hands out sized, styled
 * handles from a per-font cache. A family goes through Find to a file and face index, then through
 * Open, which starts SDL_ttf if needed and opens one size as a test. The measuring calls fetch
 * their handle from At, so the first use of a size pays for opening it. Failures come back as
 * null, zero or an error string, not as exceptions.
 */
#include "engine/ui/font.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/platform/log.h"

namespace engine::ui {
namespace {

constexpr std::string_view kDefaultFamily = "WenQuanYi Micro Hei";

bool EnsureTtf(std::string* error) {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
  return false;
}

int TtfStyle(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return TTF_STYLE_BOLD;
    case FontStyle::Italic:
      return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case FontStyle::Normal:
      break;
  }
  return TTF_STYLE_NORMAL;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser build carries its fonts in its own file system, one file per family under /fonts,
// named as the family in lower case with dashes ("WenQuanYi Micro Hei" is wenquanyi-micro-hei.ttc).
FontLocation Font::Find(std::string_view family) {
  FontLocation out;
  std::string name;
  // The cast to unsigned char matters because tolower is undefined for negative char values, which
  // bytes of a non-ASCII name can be.
  for (char c : family)
    name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Earlier extensions win when a family has several files, and the face index stays 0.
  for (const char* extension : {".ttc", ".ttf", ".otf"}) {
    std::filesystem::path file = std::filesystem::path("/fonts") / (name + extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      out.file = file.string();
      return out;
    }
  }
  out.error = "the page carries no font of the family \"" + std::string(family) + "\"";
  return out;
}
#else
FontLocation Font::Find(std::string_view family) {
  FontLocation out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    out.error = "fontconfig could not load its configuration";
    return out;
  }
  std::string name(family);
  // The parsed name goes through both substitution steps before matching, as FcFontMatch expects a
  // pattern prepared that way.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    // fontconfig always offers something; only the family asked for will do.
    bool familyMatches = false;
    FcChar8* value = nullptr;
    // A font can list several family names, so each one is compared. The comparison is exact,
    // including case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
      familyMatches = familyMatches || name == reinterpret_cast<const char*>(value);
    FcChar8* file = nullptr;
    int face = 0;
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The strings read from the match belong to it, so the path is copied before
      // FcPatternDestroy frees them.
      out.file = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &face) == FcResultMatch) out.face = face;
    } else {
      out.error = "fontconfig has no font of the family \"" + name + "\"";
    }
    FcPatternDestroy(match);
  } else {
    out.error = "fontconfig matched no font for \"" + name + "\"";
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return out;
}
#endif

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int face, std::string* error) {
  if (!EnsureTtf(error)) return nullptr;
  std::shared_ptr<Font> font(new Font(file, face));
  // Opening one size proves that the file and face are usable. The handle stays in the cache, and
  // on failure TTF_GetError is read before another SDL call can replace it.
  if (!font->At(16)) {
    if (error) *error = file.string() + ": " + TTF_GetError();
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // Kept until the process ends, so texts alive at exit never see it closed.
  static std::shared_ptr<Font>* font = [] {
    FontLocation where = Find(kDefaultFamily);
    std::string error = where.error;
    std::shared_ptr<Font> f;
    // The error begins as Find's and is replaced if Open fails. A null result is kept too, so
    // later calls return null without searching again.
    if (!where.file.empty()) f = Open(where.file, where.face, &error);
    if (!f) Logf("interface font \"{}\" unavailable: {}", kDefaultFamily, error);
    return new std::shared_ptr<Font>(std::move(f));
  }();
  return *font;
}

Font::~Font() {
  // The handles belong to this object, so a pointer obtained from At must not be used after the
  // font is gone.
  for (auto& [key, handle] : faces_) TTF_CloseFont(handle);
}

TTF_Font* Font::At(int pixels, FontStyle style) {
  // Clamping comes before the key is built, so requests for 500 and 900 pixels share one handle.
  pixels = std::clamp(pixels, 1, 500);
  auto key = std::make_pair(pixels, style);
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    // Separate handles keep each style's glyph cache (changing a handle's style empties it).
    TTF_Font* handle = TTF_OpenFontIndex(file_.c_str(), pixels, face_);
    // A failed open is not cached, so the next request for this size and style tries again.
    if (!handle) return nullptr;
    TTF_SetFontStyle(handle, TtfStyle(style));
    it = faces_.emplace(key, handle).first;
  }
  return it->second;
}

int Font::MeasureWidth(std::string_view utf8, int pixels, FontStyle style) {
  TTF_Font* f = At(pixels, style);
  if (!f || utf8.empty()) return 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise. The member buffer
  // reuses its capacity between calls.
  scratch_.assign(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::LineSkip(int pixels) {
  TTF_Font* f = At(pixels);
  return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Height(int pixels) {
  TTF_Font* f = At(pixels);
  return f ? TTF_FontHeight(f) : 0;
}

}  // namespace engine::ui
