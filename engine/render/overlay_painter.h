#pragma once
// The UI canvas's painter (engine/ui/ui_painter.h) on a renderer's overlay: textures by handle,
// quads into the overlay batch of the frame. For a headless renderer it keeps only handles and
// sizes, so building a UI costs no pixels.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/render/ui_batch.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class OverlayPainter : public ui::UiPainter {
 public:
  OverlayPainter(UiBatch& batch, bool drawsPixels) : batch_(batch), drawsPixels_(drawsPixels) {}

  ui::TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override;
  void DestroyTexture(ui::TextureHandle texture) override;
  void DrawQuad(const ui::UiQuad& quad) override;
  bool drawsNothing() const override { return !drawsPixels_; }

  /// A handle for a texture made elsewhere: a camera's render target, a sprite from the asset
  /// store. The same texture gets the same handle; it stays alive until the handle is destroyed.
  ui::TextureHandle Wrap(std::shared_ptr<const Texture> texture);
  /// The texture behind a handle; null for none, a destroyed one, or any headless one.
  std::shared_ptr<const Texture> Find(ui::TextureHandle handle) const;

 private:
  UiBatch& batch_;
  bool drawsPixels_;
  uint32_t next_ = 0;
  std::unordered_map<uint32_t, std::shared_ptr<const Texture>> textures_;
  std::unordered_map<uint64_t, uint32_t> wrapped_;  // texture id -> handle id
};

}  // namespace engine
