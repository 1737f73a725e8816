#pragma once
// The interface font: one TrueType face opened through SDL2_ttf, with a handle per pixel size
// kept for reuse. The screens' texts are Chinese, so the default face is WenQuanYi Micro Hei,
// located through fontconfig (never a path of our own).
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct FontLocation {
  std::filesystem::path file;  // empty when not found
  int face = 0;
  std::string error;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The font file fontconfig matches for `family`, refusing a substitute of another family.
  static FontLocation Find(std::string_view family);
  /// WenQuanYi Micro Hei, opened on first use; null when it cannot be found or opened (logged
  /// once).
  static std::shared_ptr<Font> Default();
  /// Opens face `face` of `file`; null with `error` set on failure.
  static std::shared_ptr<Font> Open(const std::filesystem::path& file, int face, std::string* error);

  /// The face at `pixels` (clamped to 1..500) in `style`; null when it cannot be opened.
  TTF_Font* At(int pixels, FontStyle style = FontStyle::Normal);
  /// Width in pixels of one line of UTF-8 text.
  int MeasureWidth(std::string_view utf8, int pixels, FontStyle style = FontStyle::Normal);
  int LineSkip(int pixels);
  int Height(int pixels);
  const std::filesystem::path& file() const { return file_; }

 private:
  Font(std::filesystem::path file, int face) : file_(std::move(file)), face_(face) {}

  std::filesystem::path file_;
  int face_;
  std::map<std::pair<int, FontStyle>, TTF_Font*> faces_;  // one handle per size and style
  std::string scratch_;
};

}  // namespace engine::ui
