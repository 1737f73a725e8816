#pragma once
// Clips the object's children to its rect (scroll views): nothing of them is drawn or hit
// outside it. The object's own graphic is drawn unless showMaskGraphic is off.
//
// Prefab fields ("Mask"): "showMaskGraphic" (true).
#include <string_view>

#include "engine/scene/component.h"

namespace engine::ui {

class Mask : public Component {
 public:
  std::string_view typeName() const override { return "Mask"; }
  void Deserialize(const nlohmann::json& fields) override;

  bool showMaskGraphic = true;
};

}  // namespace engine::ui
