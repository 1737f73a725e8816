#pragma once
// Pictures for images: RGBA pixels loaded once through the asset store, made into a painter
// texture on first draw and shared by every image that shows them (swapping a sprite between
// images costs nothing).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_painter.h"

namespace engine {
class AssetStore;
}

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

  /// The sprite's texture on `painter`, made on the first call for that painter. A sprite
  /// shown through another painter later gets a texture there; the first stays with its painter.
  TextureHandle Texture(UiPainter& painter) const;

 private:
  Sprite() = default;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  mutable uint64_t painterSerial_ = 0;
  mutable TextureHandle texture_;
};

struct SpriteLoad {
  std::shared_ptr<Sprite> sprite;  // null on failure
  std::string error;               // names the file and the reason
};

/// Reads a PNG (or any format SDL_image knows) into RGBA pixels.
SpriteLoad LoadSpriteFile(const std::filesystem::path& file);

/// Lets `store` load sprites by key ("Assets/MyGame/UI/coin.png"). Images register it on their
/// scene's store when they first need it.
void RegisterSpriteLoader(AssetStore& store);

}  // namespace engine::ui
