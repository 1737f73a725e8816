#pragma once
// RGBA8 pixels in memory, rows from the top. Decoded from and encoded to PNG with SDL2_image.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top

  Image() = default;
  Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 c);

  /// Any SDL surface, converted to RGBA8.
  static Image FromSurface(SDL_Surface* surface);
  /// Throws std::runtime_error naming the file when it cannot be read or decoded.
  static Image LoadPng(const std::string& path);
  /// Throws std::runtime_error naming the file when it cannot be written.
  void SavePng(const std::string& path) const;
};

}  // namespace engine
