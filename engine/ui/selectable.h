#pragma once
// The base of the widgets a finger works (buttons, sliders, scroll bars): whether they take
// input, and how they look while held or disabled, either tinting a graphic or shrinking the
// widget (drawn only: hit-testing keeps the full size, so a tap near the edge still lands).
//
// Prefab fields shared by every selectable: "interactable" (true); "transition" "ColorTint"
// (default) | "Scale" | "None"; "targetGraphic" (path to the tinted graphic's object, "": this
// object); "normalColor" (white), "pressedColor" ("#C8C8C8"), "disabledColor" ("#C8C8C880"),
// "colorMultiplier" (1); "pressedScale" (0.9).
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/canvas_element.h"
#include "engine/ui/graphic.h"
#include "engine/ui/node_ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler, public CanvasElement {
 public:
  enum class Transition { None, ColorTint, Scale };
  struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    glm::vec4 disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable and enabled.
  bool IsInteractable() const { return interactable_ && enabled(); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale; }
  Graphic* targetGraphic() { return target_.Get(gameObject()); }
  void SetTargetGraphic(Graphic* graphic);

  /// Held down by the pointer, which is over it.
  bool isPressed() const { return pressed_ && over_; }
  /// The drawing scale about the pivot (the Scale transition while pressed).
  float visualScale() const;

  // PointerHandler
  bool WantsPress() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPressOver(bool over) override;
  void OnPointerUp(const PointerEventData& e) override;
  // CanvasElement
  void CanvasUpdate(float dt) override;

  void OnDisable() override;

 protected:
  Selectable() : target_(std::string()) {}
  /// Reads the shared fields; `known` lists the type's own as well.
  void DeserializeSelectable(const nlohmann::json& fields, std::initializer_list<std::string_view> known);
  /// Brings the target graphic's tint in line with the state.
  void ApplyState();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  float pressedScale_ = 0.9f;
  NodeRef<Graphic> target_;
  bool pressed_ = false;
  bool over_ = false;
};

}  // namespace engine::ui
