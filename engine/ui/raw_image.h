#pragma once
// Any painter texture on the rect, a camera's render target included: the renderer hands out
// a TextureHandle for it and the raw image shows whatever was last drawn there.
//
// Prefab fields ("RawImage"), besides "color" and "raycastTarget": "uvRect" [x, y, w, h]
// ([0, 0, 1, 1]: the part of the texture shown, (0, 0) at its top left). The texture itself
// is set by code.
#include <glm/glm.hpp>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::string_view typeName() const override { return "RawImage"; }
  void Deserialize(const nlohmann::json& fields) override;
  void Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) override;

  TextureHandle texture() const { return texture_; }
  /// Not owned: whoever made the texture destroys it.
  void SetTexture(TextureHandle texture) { texture_ = texture; }
  glm::vec4 uvRect() const { return uvRect_; }
  void SetUvRect(glm::vec4 uvRect) { uvRect_ = uvRect; }

 private:
  TextureHandle texture_;
  glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
