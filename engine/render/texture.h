#pragma once
// Textures and render targets as the game sees them: pixels in memory plus sampling options
// (a material's own filter and wrap win over the texture's).
// A GPU renderer uploads them on first use and again whenever the pixels change; a headless
// one never touches them.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {

enum class TextureFilter { kLinear, kNearest };
enum class TextureWrap { kClamp, kRepeat };

struct TextureOptions {
  TextureFilter filter = TextureFilter::kLinear;
  TextureWrap wrap = TextureWrap::kClamp;
  bool mipmaps = false;
};

/// How an image file loaded as an asset is sampled (text and other pixels made in memory keep the
/// defaults).
inline constexpr TextureOptions kImageFileOptions{TextureFilter::kLinear, TextureWrap::kRepeat, true};

class Texture {
 public:
  /// Pixels owned by the texture (text rendered by SDL2_ttf, decoded sprites).
  static std::shared_ptr<Texture> FromImage(Image image, TextureOptions options = {});
  static std::shared_ptr<Texture> FromPixels(int width, int height, const void* rgba,
                                             TextureOptions options = {});
  /// A PNG file; throws std::runtime_error naming the file.
  static std::shared_ptr<Texture> Load(const std::string& path, TextureOptions options = {});

  Texture(Image image, TextureOptions options);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Unique for the life of the process; GPU caches key on it.
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Empty for a render target: its pixels live on the GPU only.
  const Image& image() const { return image_; }
  const TextureOptions& options() const { return options_; }
  /// Bumped by every change of pixels, size or options.
  uint64_t version() const { return version_; }
  /// The colour of a RenderTexture: its rows run bottom-up, so quads showing it flip v.
  bool isRenderTarget() const { return renderTarget_; }

  void SetImage(Image image);
  void SetOptions(TextureOptions options);

 private:
  friend class RenderTexture;
  struct RenderTargetTag {};

 public:
  Texture(RenderTargetTag, int width, int height);

 private:
  uint64_t id_;
  int width_ = 0;
  int height_ = 0;
  Image image_;
  TextureOptions options_;
  uint64_t version_ = 1;
  bool renderTarget_ = false;
};

/// A colour + depth target a camera renders into; its colour is a Texture any quad can show.
class RenderTexture {
 public:
  static std::shared_ptr<RenderTexture> Create(int width, int height);

  RenderTexture(int width, int height);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  uint64_t id() const { return id_; }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  /// Sets the full size: the most it is ever drawn at.
  void Resize(int width, int height);
  /// The size given at creation or by Resize().
  glm::ivec2 fullSize() const { return full_; }
  /// Draws it at `size`, clamped to the full size, while it is shown no larger; width() and
  /// height() follow.
  void DrawAt(glm::ivec2 size);
  /// The colour attachment.
  std::shared_ptr<const Texture> texture() const { return texture_; }

 private:
  uint64_t id_;
  glm::ivec2 full_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
