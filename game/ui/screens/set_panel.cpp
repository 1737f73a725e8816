#include "game/ui/screens/set_panel.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"

namespace {

engine::ui::Button& SwitchButton(engine::ui::Slider& slider) {
  engine::GameObject& node = slider.gameObject();
  engine::ui::Button* button =
      node.childCount() > SetPanel::kSwitchButtonIndex
          ? node.children()[SetPanel::kSwitchButtonIndex]->GetComponent<engine::ui::Button>()
          : nullptr;
  if (!button)
    throw std::runtime_error("SetPanel: switch " + node.HierarchyPath() + " has no button at child 3");
  return *button;
}

/// Flips the switch and returns its new value.
float Flip(engine::ui::Slider& slider) {
  slider.SetValue(slider.value() > 0.0f ? 0.0f : 1.0f);
  return slider.value();
}

void OnFlip(engine::ui::Slider& slider, std::function<void(float)> record) {
  SwitchButton(slider).onClick.AddListener([&slider, record = std::move(record)] { record(Flip(slider)); });
}

}  // namespace

const NodeBindings<SetPanel>& SetPanel::Bindings() {
  static const NodeBindings<SetPanel> table{
      NodeField<SetPanel>("closeSetBtn", &SetPanel::closeSetBtn, NodePath("bg/close")),
      NodeField<SetPanel>("soundSlider", &SetPanel::soundSlider, NodePath("bg/sound/Slider")),
      NodeField<SetPanel>("musicSlider", &SetPanel::musicSlider, NodePath("bg/music/Slider")),
      NodeField<SetPanel>("shakeSlider", &SetPanel::shakeSlider, NodePath("bg/shake/Slider")),
  };
  return table;
}

void SetPanel::Awake() {
  NodePath::LinkNode(*this);
  AddButtonEvent();
}

// A switch that read "on" over a record holding 0 would leave a player with no sound and no way
// to see why.
void SetPanel::InitProperty() {
  const GameDataStruct& record = GameData::Instance().data;
  soundSlider->SetValueWithoutNotify(record.soundVolume > 0.0f ? 1.0f : 0.0f);
  musicSlider->SetValueWithoutNotify(record.musicVolume > 0.0f ? 1.0f : 0.0f);
}

void SetPanel::AddButtonEvent() {
  closeSetBtn->onClick.AddListener([] { UIManager::Instance().ClosePage(UIName::SetPanel); });
  // The sound manager scales every effect by soundVolume, so this switch mutes them at once.
  OnFlip(*soundSlider, [](float v) { GameData::Instance().data.soundVolume = v; });
  OnFlip(*musicSlider, [](float v) { GameData::Instance().data.musicVolume = v; });
  OnFlip(*shakeSlider, [](float) {});
}
