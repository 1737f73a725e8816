#pragma once
// A sprite (or a plain colour) on the rect: stretched, nine-sliced for panels, or filled for
// bars and clock-style progress.
//
// Prefab fields ("Image"), besides "color" and "raycastTarget":
//   "sprite"           asset key of a PNG, loaded through the scene's AssetStore (none: plain colour)
//   "imageType"        "Simple" (default) | "Sliced" | "Filled" ("type" names the component)
//   "preserveAspect"   false
//   "fillMethod"       "Horizontal" | "Vertical" | "Radial360" (default)
//   "fillOrigin"       0 (see FillSettings)
//   "fillAmount"       1
//   "fillClockwise"    true
//   "border"           [left, bottom, right, top] in sprite pixels, [0, 0, 0, 0]
//   "pixelsPerUnitMultiplier"  1: one sprite pixel of border per canvas unit
//   "fillCenter"       true
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  std::string_view typeName() const override { return "Image"; }
  void Deserialize(const nlohmann::json& fields) override;
  void Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) override;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  float fillAmount() const { return fill_.amount; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod method) { fill_.method = method; }
  int fillOrigin() const { return fill_.origin; }
  bool fillClockwise() const { return fill_.clockwise; }

  /// Left, bottom, right, top in sprite pixels.
  glm::vec4 border() const { return border_; }
  void SetBorder(glm::vec4 border) { border_ = border; }

  /// Sizes the rect to the sprite's pixels.
  void SetNativeSize();

 private:
  Rect DrawnRect(const Rect& rect) const;
  std::shared_ptr<const Sprite> LoadSprite(const std::string& key);

  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  FillSettings fill_;
  glm::vec4 border_{0.0f};
  float pixelsPerUnitMultiplier_ = 1.0f;
  bool fillCenter_ = true;
};

}  // namespace engine::ui
