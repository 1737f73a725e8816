#pragma once
// Draws the scene's Effects over the 3D picture: each particle and label is placed where the main
// camera sees its world point, sized by its distance. It belongs in a canvas, stretched over the
// whole of it, below the widgets that should stay readable; it never takes the pointer.
#include <map>
#include <string>

#include "engine/ui/graphic.h"

namespace engine::fx {

class Effects;

class EffectsView : public ui::Graphic {
 public:
  EffectsView() { SetRaycastTarget(false); }
  std::string_view typeName() const override { return "EffectsView"; }
  void OnDestroy() override;
  void Populate(ui::UiMesh& mesh, const ui::Rect& rect, const ui::DrawContext& context) override;

  /// Pixel height the labels' texture is drawn at; the quad is scaled from it.
  static constexpr int kTextPixels = 72;

 private:
  ui::TextureHandle DotTexture(ui::UiPainter& painter);
  ui::TextureHandle TextTexture(ui::UiPainter& painter, const std::string& text);
  void Forget(ui::UiPainter* painter);

  ui::UiPainter* painter_ = nullptr;  // the painter the textures below belong to
  uint64_t painterSerial_ = 0;
  ui::TextureHandle dot_;
  std::map<std::string, ui::TextureHandle> labels_;
};

}  // namespace engine::fx
