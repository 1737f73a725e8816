/*
 * Loads image files into tightly packed RGBA pixels and turns those into a texture when a painter
 * first asks. The loader registered on the asset store calls LoadSpriteFile, which decodes,
 * converts and copies the picture into FromPixels. The pixels stay in the sprite after upload, so
 * Texture can build the texture again for another painter.
 */
#include "engine/ui/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/assets/asset_store.h"

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint8_t> rgba) {
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<Sprite> s(new Sprite());
  s->name_ = std::move(name);
  s->width_ = width;
  s->height_ = height;
  s->pixels_ = std::move(rgba);
  // Makes the buffer exactly width * height * 4 bytes, padding a short one with zeros, so
  // CreateTexture gets as many bytes as the size promises.
  s->pixels_.resize(static_cast<size_t>(width) * height * 4);
  return s;
}

TextureHandle Sprite::Texture(UiPainter& painter) const {
  // One texture is remembered at a time: going from painter A to B and back to A creates a texture
  // at each change. The empty handle of a sprite without area is remembered in the same way.
  if (painterSerial_ != painter.serial()) {
    texture_ =
        width_ > 0 && height_ > 0 ? painter.CreateTexture(width_, height_, pixels_.data()) : TextureHandle{};
    painterSerial_ = painter.serial();
  }
  return texture_;
}

SpriteLoad LoadSpriteFile(const std::filesystem::path& file) {
  static const bool init = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)init;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {nullptr, file.string() + ": " + IMG_GetError()};
  // ABGR8888 is R, G, B, A in memory order on every machine of this kind.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {nullptr, file.string() + ": " + SDL_GetError()};
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad rows, making pitch larger than w * 4, while the sprite's
  // rows have no gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto sprite = Sprite::FromPixels(file.stem().string(), rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return {std::move(sprite), {}};
}

void RegisterSpriteLoader(AssetStore& store) {
  store.RegisterLoader<Sprite>(
      [](const LoadContext& ctx) -> std::shared_ptr<const Sprite> {
        SpriteLoad load = LoadSpriteFile(ctx.path);
        // LoadSpriteFile returns its failures as text; here they become an exception for the
        // store.
        if (!load.sprite) throw AssetError(load.error);
        return load.sprite;
      },
      "sprite");
}

}  // namespace engine::ui
