/*
 * Draws its texture as one quad; a uvRect (x, y, w, h) of (0.5, 0, 0.5, 1) gives the corners (0.5,
 * 0) and (1, 1).
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/ui_fields.h"

namespace engine::ui {

void RawImage::Deserialize(const nlohmann::json& f) {
  DeserializeGraphic(f, {"uvRect"});
  uvRect_ = fields::Vec4(f, "uvRect", uvRect_);
}

void RawImage::Populate(UiMesh& mesh, const Rect& rect, const DrawContext&) {
  mesh.AddRect(rect, {uvRect_.x, uvRect_.y}, {uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w}, color(),
               texture_);
}

}  // namespace engine::ui
