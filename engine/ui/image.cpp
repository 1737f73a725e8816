/*
 * Turns an image's prefab fields into settings and those settings into textured quads. Deserialize
 * reads and checks the fields, loading the sprite through the scene's asset store. At draw time
 * Populate fetches the texture from the sprite and picks the quad builder for the image type,
 * fitting simple and filled images through DrawnRect first. Without a sprite the same quads are
 * made with an empty texture handle.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Image::Deserialize(const nlohmann::json& f) {
  DeserializeGraphic(f, {"sprite", "imageType", "preserveAspect", "fillMethod", "fillOrigin", "fillAmount",
                         "fillClockwise", "border", "pixelsPerUnitMultiplier", "fillCenter"});
  // A missing field leaves the current sprite in place, while an empty key clears it.
  if (fields::Has(f, "sprite")) sprite_ = LoadSprite(fields::String(f, "sprite", ""));
  type_ = fields::Enum(f, "imageType", {"Simple", "Sliced", "Filled"}, type_);
  preserveAspect_ = fields::Bool(f, "preserveAspect", preserveAspect_);
  fill_.method = fields::Enum(f, "fillMethod", {"Horizontal", "Vertical", "Radial360"}, fill_.method);
  fill_.origin = fields::Int(f, "fillOrigin", fill_.origin);
  SetFillAmount(fields::Float(f, "fillAmount", fill_.amount));
  fill_.clockwise = fields::Bool(f, "fillClockwise", fill_.clockwise);
  border_ = fields::Vec4(f, "border", border_);
  pixelsPerUnitMultiplier_ = fields::Float(f, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
  fillCenter_ = fields::Bool(f, "fillCenter", fillCenter_);
  // Populate divides the border by this value, so zero can't be let through.
  if (pixelsPerUnitMultiplier_ <= 0.0f) fields::Fail("pixelsPerUnitMultiplier", "must be above 0");
  // Checked once both method and origin are read, since the limit depends on the method: origin 2
  // suits Radial360 but is refused for Horizontal.
  int origins = fill_.method == FillMethod::Radial360 ? 4 : 2;
  if (fill_.origin < 0 || fill_.origin >= origins)
    fields::Fail("fillOrigin", "is out of range for the fill method");
}

std::shared_ptr<const Sprite> Image::LoadSprite(const std::string& key) {
  if (key.empty()) return nullptr;
  AssetStore* store = scene().service<AssetStore>();
  if (!store) fields::Fail("sprite", "needs an asset store in the scene");
  if (!store->HasLoader<Sprite>()) RegisterSpriteLoader(*store);
  try {
    return store->Load<Sprite>(key);
  } catch (const AssetError& e) {
    fields::Fail("sprite", e.what());
  }
}

void Image::SetFillAmount(float amount) { fill_.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    // With the anchors brought together the size delta is the whole size, not an amount added to
    // the span between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
  }
}

Rect Image::DrawnRect(const Rect& rect) const {
  // Zero sizes leave here, before the ratios below divide by them.
  if (!preserveAspect_ || !sprite_ || sprite_->width() <= 0 || sprite_->height() <= 0 || rect.empty())
    return rect;
  // Fit inside the rect, keeping the pivot's place.
  float spriteRatio = static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
  float rectRatio = rect.width() / rect.height();
  glm::vec2 size = rect.size();
  if (spriteRatio > rectRatio)
    size.y = size.x / spriteRatio;
  else
    size.x = size.y * spriteRatio;
  glm::vec2 pivot = -rect.min / rect.size();  // the local origin is the pivot
  // A 200 by 100 sprite in a 100 by 100 rect centred on its pivot becomes 100 by 50. The spare 50
  // in height is split by the pivot's 0.5, so min.y moves from -50 to -25.
  glm::vec2 min = rect.min + (rect.size() - size) * pivot;
  return {min, min + size};
}

void Image::Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) {
  TextureHandle texture = sprite_ ? sprite_->Texture(context.painter) : TextureHandle{};
  glm::vec4 c = color();
  switch (type_) {
    case Type::Simple:
      AddSimpleQuads(mesh, DrawnRect(rect), c, texture);
      break;
    case Type::Filled:
      AddFilledQuads(mesh, DrawnRect(rect), fill_, c, texture);
      break;
    case Type::Sliced: {
      glm::vec4 uvBorder{0.0f};
      if (sprite_ && sprite_->width() > 0 && sprite_->height() > 0) {
        glm::vec2 size{static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())};
        // The border runs left, bottom, right, top, hence width and height in turn: 10 pixels of a
        // 40-pixel-wide sprite give 0.25.
        uvBorder = border_ / glm::vec4(size.x, size.y, size.x, size.y);
      }
      // The multiplier changes only the size on screen: at 2, a 10-pixel border covers 5 units but
      // shows the same part of the texture.
      AddSlicedQuads(mesh, rect, border_ / pixelsPerUnitMultiplier_, uvBorder, fillCenter_, c, texture);
      break;
    }
  }
}

}  // namespace engine::ui
