/*
 * Gives out texture handles and translates the canvas's quads into overlay quads in batch_.
 * CreateTexture and Wrap draw ids from the same counter and fill the same table, where DrawQuad
 * finds the texture through Find.
 */
#include "engine/render/overlay_painter.h"

namespace engine {

ui::TextureHandle OverlayPainter::CreateTexture(int width, int height, const uint8_t* rgba) {
  // Incremented first, so ids start at 1; a painter that draws nothing still uses one up.
  ui::TextureHandle h{++next_, width, height};
  if (drawsPixels_ && width > 0 && height > 0) textures_[h.id] = Texture::FromPixels(width, height, rgba);
  return h;
}

void OverlayPainter::DestroyTexture(ui::TextureHandle handle) {
  auto it = textures_.find(handle.id);
  if (it == textures_.end()) return;
  // Forgets the wrapping too, so that wrapping the texture again makes a new handle. This reads
  // the entry and must precede its erasure.
  wrapped_.erase(it->second->id());
  textures_.erase(it);
}

void OverlayPainter::DrawQuad(const ui::UiQuad& q) {
  if (!drawsPixels_) return;
  UiQuad out;
  out.corners[0] = {q.min.x, q.min.y};
  out.corners[1] = {q.max.x, q.min.y};
  out.corners[2] = {q.max.x, q.max.y};
  out.corners[3] = {q.min.x, q.max.y};
  out.uv = {q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y};
  if (q.useCorners) {  // any quadrilateral: rotated widgets and radial fills
    for (int k = 0; k < 4; ++k) {
      out.corners[k] = q.corners[k];
      out.cornerUv[k] = q.cornerUv[k];
    }
    out.perCornerUv = true;
  }
  out.color = q.color;
  out.texture = Find(q.texture);
  out.clipped = true;
  // From two corners to origin and size: (10, 20, 110, 70) becomes (10, 20, 100, 50).
  out.clip = {q.clip.x, q.clip.y, q.clip.z - q.clip.x, q.clip.w - q.clip.y};
  batch_.Add(std::move(out));
}

ui::TextureHandle OverlayPainter::Wrap(std::shared_ptr<const Texture> texture) {
  if (!texture) return {};
  auto [it, added] = wrapped_.try_emplace(texture->id(), 0);
  if (added) {
    it->second = ++next_;
    textures_[it->second] = texture;
  }
  return {it->second, texture->width(), texture->height()};
}

std::shared_ptr<const Texture> OverlayPainter::Find(ui::TextureHandle handle) const {
  auto it = textures_.find(handle.id);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
