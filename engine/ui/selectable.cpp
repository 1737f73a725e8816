/*
 * Keeps the interactable, pressed and over flags of a widget and turns them into a tint on its
 * target graphic or a drawing scale. Pointer events and setters change the flags, then call
 * ApplyState, which picks one colour from them; visualScale works out the scale when asked.
 * CanvasUpdate applies the tint again, which also picks up changes made without an ApplyState
 * call, such as SetColors.
 */
#include "engine/ui/selectable.h"

#include <stdexcept>
#include <string>

#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Selectable::DeserializeSelectable(const nlohmann::json& f,
                                       std::initializer_list<std::string_view> known) {
  static constexpr std::string_view kShared[] = {"interactable",    "transition",   "targetGraphic",
                                                 "normalColor",     "pressedColor", "disabledColor",
                                                 "colorMultiplier", "pressedScale"};
  if (f.is_object()) {
    for (auto& [key, value] : f.items()) {
      bool ok = false;
      for (std::string_view k : kShared) ok = ok || k == key;
      for (std::string_view k : known) ok = ok || k == key;
      // Reports a key found neither among the shared fields nor in the derived type's list, so a
      // subclass has to list each field it reads itself.
      if (!ok) fields::FailUnknown(typeName(), key);
    }
  } else {
    fields::CheckKnown(f, {}, typeName());
  }
  interactable_ = fields::Bool(f, "interactable", interactable_);
  transition_ = fields::Enum(f, "transition", {"None", "ColorTint", "Scale"}, transition_);
  if (fields::Has(f, "targetGraphic")) target_.SetPath(fields::String(f, "targetGraphic", ""));
  colors_.normalColor = fields::Color(f, "normalColor", colors_.normalColor);
  colors_.pressedColor = fields::Color(f, "pressedColor", colors_.pressedColor);
  colors_.disabledColor = fields::Color(f, "disabledColor", colors_.disabledColor);
  colors_.colorMultiplier = fields::Float(f, "colorMultiplier", colors_.colorMultiplier);
  pressedScale_ = fields::Float(f, "pressedScale", pressedScale_);
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Forgets the press, so turning the widget back on does not show it as held.
  if (!on) pressed_ = false;
  ApplyState();
}

void Selectable::SetTransition(Transition t) {
  // The tint goes back to white while the old transition is still known, because ApplyState leaves
  // the graphic alone outside ColorTint and the last tint would stay on it.
  if (transition_ == Transition::ColorTint && t != Transition::ColorTint)
    if (Graphic* g = targetGraphic()) g->SetStateTint(glm::vec4(1.0f));
  transition_ = t;
  ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The outgoing graphic would otherwise keep the last tint, since ApplyState reaches just the
  // current target.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->SetStateTint(glm::vec4(1.0f));
  target_.Set(graphic);
  ApplyState();
}

float Selectable::visualScale() const {
  return transition_ == Transition::Scale && IsInteractable() && isPressed() ? pressedScale_ : 1.0f;
}

void Selectable::ApplyState() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed, so a press in progress does not hide the disabled colour.
  glm::vec4 tint = !IsInteractable() ? colors_.disabledColor
                   : isPressed()     ? colors_.pressedColor
                                     : colors_.normalColor;
  g->SetStateTint(tint * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  // A press starts over the widget. OnPressOver may later clear over_ while pressed_ stays set, so
  // sliding off and back on shows the pressed look again.
  pressed_ = over_ = true;
  ApplyState();
}

void Selectable::OnPressOver(bool over) {
  over_ = over;
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyState();
}

void Selectable::CanvasUpdate(float) { ApplyState(); }

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyState();
}

}  // namespace engine::ui
