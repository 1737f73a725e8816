#pragma once
// Pictures for images: RGBA pixels loaded once, made into a painter texture on first draw and
// shared by every image that shows them (swapping a sprite between images costs nothing).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_painter.h"

namespace engine::ui {

class Sprite {
 public:
  /// `rgba`: width*height*4 bytes, rows from the top, straight alpha.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                            std::vector<uint8_t> rgba);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// The sprite's texture on `painter`, made on the first call for that painter.
  TextureHandle Texture(UiPainter& painter);

 private:
  Sprite() = default;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t painterSerial_ = 0;
  TextureHandle texture_;
};

struct SpriteLoad {
  std::shared_ptr<Sprite> sprite;  // null on failure
  std::string error;               // names the file and the reason
};

/// Reads a PNG (or any format SDL_image knows) into RGBA pixels.
SpriteLoad LoadSpriteFile(const std::filesystem::path& file);

/// Sprites by key. Until keys are served by the asset store, a key is a file path relative to
/// the library's root folder; keys that leave the root are refused. Each key is loaded once;
/// a failure is logged once and the key then stays empty.
class SpriteLibrary {
 public:
  using Resolver = std::function<std::filesystem::path(std::string_view key)>;

  static SpriteLibrary& Global();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  /// Replaces the key-to-file mapping (an empty result refuses the key).
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  /// The sprite of `key`, or null (an empty key is no sprite, without a log line).
  std::shared_ptr<Sprite> Get(std::string_view key);
  /// Serves `sprite` under `key` from now on (generated pictures, tests).
  void Put(std::string key, std::shared_ptr<Sprite> sprite);
  void Clear() { cache_.clear(); }

 private:
  std::filesystem::path Resolve(std::string_view key) const;

  std::filesystem::path root_ = ".";
  Resolver resolver_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> cache_;
};

}  // namespace engine::ui
