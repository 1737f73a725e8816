/*
 * Reads the fields all graphics share, first rejecting keys found neither here nor in the derived
 * type's list; each read gets the present value as its fallback.
 */
#include "engine/ui/graphic.h"

#include <stdexcept>
#include <string>

#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Graphic::DeserializeGraphic(const nlohmann::json& f, std::initializer_list<std::string_view> known) {
  if (f.is_object()) {
    for (auto& [key, value] : f.items()) {
      bool ok = key == "color" || key == "raycastTarget";
      for (std::string_view k : known) ok = ok || k == key;
      if (!ok) fields::FailUnknown(typeName(), key);
    }
  } else {
    fields::CheckKnown(f, {}, typeName());
  }
  color_ = fields::Color(f, "color", color_);
  raycastTarget_ = fields::Bool(f, "raycastTarget", raycastTarget_);
}

}  // namespace engine::ui
