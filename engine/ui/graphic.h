#pragma once
// The base of everything the canvas draws (images, raw images, texts). A graphic that is a
// raycast target also takes the pointer: the last one drawn under it is the topmost hit.
//
// Prefab fields shared by every graphic: "color" ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)],
// white), "raycastTarget" (true).
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

class UiPainter;

struct DrawContext {
  UiPainter& painter;
  /// Window pixels per canvas unit (the canvas's scale factor), for crisp text.
  float pixelsPerUnit = 1.0f;
};

class Graphic : public Component {
 public:
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// Multiplies the colour when drawn; a selectable's colour transition sets it.
  glm::vec4 stateTint() const { return stateTint_; }
  void SetStateTint(glm::vec4 tint) { stateTint_ = tint; }

  /// Appends the graphic's quads for its rect `rect` (local canvas units).
  virtual void Populate(UiMesh& mesh, const Rect& rect, const DrawContext& context) = 0;

 protected:
  /// Reads the shared fields; `known` lists the type's own as well.
  void DeserializeGraphic(const nlohmann::json& fields, std::initializer_list<std::string_view> known);

 private:
  glm::vec4 color_{1.0f};
  glm::vec4 stateTint_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
