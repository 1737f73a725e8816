/*
 * Keeps the identity, size and pixels of textures, and the changing size of render targets. Each
 * object takes a unique id, and a change of pixels, options or drawn size raises the texture's
 * version, so whoever holds a copy can tell that it is stale. A RenderTexture wraps a Texture
 * without pixels of its own and keeps the full size as the upper bound for what is drawn.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

// Ids start at 1 and the counter is atomic, so textures may be made on several threads. Render
// textures draw from it too, and differ in id from the texture they wrap.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture(Image image, TextureOptions options)
    : id_(NextId()),
      width_(image.width),
      height_(image.height),
      image_(std::move(image)),
      options_(options) {}

Texture::Texture(RenderTargetTag, int width, int height)
    : id_(NextId()), width_(width), height_(height), renderTarget_(true) {}

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureOptions options) {
  if (image.empty()) throw std::invalid_argument("texture needs pixels");
  return std::make_shared<Texture>(std::move(image), options);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const void* rgba,
                                             TextureOptions options) {
  Image image(width, height);
  // The caller's buffer must hold as many bytes as the image. An empty size skips the copy and is
  // refused by FromImage.
  if (!image.empty()) std::memcpy(image.rgba.data(), rgba, image.rgba.size());
  return FromImage(std::move(image), options);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureOptions options) {
  return FromImage(Image::LoadPng(path), options);
}

void Texture::SetImage(Image image) {
  if (renderTarget_) throw std::logic_error("a render target's pixels come from its camera");
  if (image.empty()) throw std::invalid_argument("texture needs pixels");
  width_ = image.width;
  height_ = image.height;
  image_ = std::move(image);
  ++version_;
}

void Texture::SetOptions(TextureOptions options) {
  options_ = options;
  ++version_;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

RenderTexture::RenderTexture(int width, int height) : id_(NextId()), full_(width, height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("render texture needs a positive size");
  texture_ = std::make_shared<Texture>(Texture::RenderTargetTag{}, width, height);
}

void RenderTexture::Resize(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("render texture needs a positive size");
  full_ = {width, height};
  // Returns to the full new size, whatever smaller size was drawn before.
  DrawAt(full_);
}

void RenderTexture::DrawAt(glm::ivec2 size) {
  // The full size is at least 1 each way, as clamp needs. With 512 by 256 full, a request for 600
  // by 0 becomes 512 by 1.
  int width = std::clamp(size.x, 1, full_.x), height = std::clamp(size.y, 1, full_.y);
  // An unchanged size must not raise the version, or each repeated request would look like a
  // change.
  if (width == texture_->width_ && height == texture_->height_) return;
  texture_->width_ = width;
  texture_->height_ = height;
  ++texture_->version_;
}

}  // namespace engine
