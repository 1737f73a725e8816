/*
 * Moves RGBA8 pixels between a tightly packed byte vector, SDL surfaces and PNG files. Loading
 * decodes a file into a surface and passes it through FromSurface, which converts the format and
 * drops row padding. Saving wraps the vector in a surface instead of copying it. Surfaces are
 * owned by SurfacePtr, so a throw on the way still frees them.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The static keeps the outcome of the first attempt: a codec that failed once makes later calls
// throw as well.
void EnsurePngCodec() {
  static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!ready) throw std::runtime_error(std::string("PNG codec unavailable: ") + IMG_GetError());
}

}  // namespace

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

glm::u8vec4 Image::At(int x, int y) const {
  // Row-major index of four-byte pixels: with width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 =
  // 92. Nothing checks the range, so x and y must lie inside the image.
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = c.x, p[1] = c.y, p[2] = c.z, p[3] = c.w;
}

Image Image::FromSurface(SDL_Surface* surface) {
  if (!surface) throw std::runtime_error("no surface to convert");
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw std::runtime_error(std::string("surface conversion failed: ") + SDL_GetError());
  Image out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  SDL_LockSurface(rgba.get());
  // Copied row by row because the surface's pitch may be larger than width * 4, while rgba has no
  // gaps.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[size_t(y) * size_t(out.width) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(out.width) * 4);
  SDL_UnlockSurface(rgba.get());
  return out;
}

Image Image::LoadPng(const std::string& path) {
  EnsurePngCodec();
  SurfacePtr surface(IMG_Load(path.c_str()));
  if (!surface) throw std::runtime_error(path + ": cannot load image: " + IMG_GetError());
  return FromSurface(surface.get());
}

void Image::SavePng(const std::string& path) const {
  EnsurePngCodec();
  if (empty()) throw std::runtime_error(path + ": no pixels to save");
  // The surface borrows the vector's memory, so rgba must stay unchanged until it is freed. SDL
  // takes a non-const pointer, hence the cast.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(path + ": " + SDL_GetError());
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
    throw std::runtime_error(path + ": cannot write PNG: " + IMG_GetError());
}

}  // namespace engine
