#pragma once
// A tap target: onClick runs when a press that began on the button is released over it, with
// no drag in between, while the button is interactable.
//
// Prefab fields ("Button"): the selectable's (see selectable.h). Listeners are added by code.
#include <string_view>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  std::string_view typeName() const override { return "Button"; }
  void Deserialize(const nlohmann::json& fields) override { DeserializeSelectable(fields, {}); }

  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData&) override {
    if (IsInteractable()) onClick.Invoke();
  }
};

}  // namespace engine::ui
