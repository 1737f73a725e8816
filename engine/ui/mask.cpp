/*
 * Reads the mask's one field; the clipping itself happens in the canvas's walk.
 */
#include "engine/ui/mask.h"

#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Mask::Deserialize(const nlohmann::json& f) {
  fields::CheckKnown(f, {"showMaskGraphic"}, "Mask");
  showMaskGraphic = fields::Bool(f, "showMaskGraphic", showMaskGraphic);
}

}  // namespace engine::ui
