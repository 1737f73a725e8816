#include "game/ui/screens/set_panel.h"

#include <fmt/format.h>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/services/game_settings.h"
#include "game/ui/comfort_choice.h"
#include "game/ui/language_choice.h"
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
      NodeField<SetPanel>("languageBtn", &SetPanel::languageBtn, NodePath("bg/language/Button")),
      NodeField<SetPanel>("languageText", &SetPanel::languageText, NodePath("bg/language/Button/Text")),
      NodeField<SetPanel>("motionSlider", &SetPanel::motionSlider, NodePath("bg/motion/Slider")),
      NodeField<SetPanel>("sensitivityBtn", &SetPanel::sensitivityBtn, NodePath("bg/sensitivity/Button")),
      NodeField<SetPanel>("sensitivityText", &SetPanel::sensitivityText,
                          NodePath("bg/sensitivity/Button/Text")),
      NodeField<SetPanel>("ghostSlider", &SetPanel::ghostSlider, NodePath("bg/ghost/Slider")),
  };
  return table;
}

void SetPanel::Awake() {
  NodePath::LinkNode(*this);
  AddButtonEvent();
}

// A sound switch that read "on" over a record holding 0 would leave a player with no sound and no
// way to see why. The game has no music, so that switch has nothing to show.
void SetPanel::InitProperty() {
  soundSlider->SetValueWithoutNotify(GameData::Instance().data.soundVolume > 0.0f ? 1.0f : 0.0f);
}

void SetPanel::OnShow() {
  ShowLanguage();
  ShowComfort();
}

void SetPanel::ShowComfort() {
  const GameSettings::Game& game = GameSettings::Current().game;
  motionSlider->SetValueWithoutNotify(game.reducedMotion ? 1.0f : 0.0f);
  ghostSlider->SetValueWithoutNotify(game.ghost ? 1.0f : 0.0f);
  sensitivityText->SetText(fmt::format("{:g}×", game.dragSensitivity));
}

// Each language's own name, so a player who cannot read the other one still finds theirs.
void SetPanel::ShowLanguage() {
  languageText->SetText(GameLanguage::Current() == Language::English ? "English" : "中文");
}

void SetPanel::AddButtonEvent() {
  closeSetBtn->onClick.AddListener([] { UIManager::Instance().ClosePage(UIName::SetPanel); });
  // The sound manager scales every effect by soundVolume, so this switch mutes them at once.
  OnFlip(*soundSlider, [](float v) { GameData::Instance().data.soundVolume = v; });
  OnFlip(*musicSlider, [](float v) { GameData::Instance().data.musicVolume = v; });
  OnFlip(*shakeSlider, [](float) {});
  OnFlip(*motionSlider, [](float v) { ChooseReducedMotion(engine::Prefs::Global(), v > 0.5f); });
  OnFlip(*ghostSlider, [](float v) { ChooseGhost(engine::Prefs::Global(), v > 0.5f); });
  sensitivityBtn->onClick.AddListener([this] {
    // The next step up, round to the lowest; a value between steps goes to the next above it.
    std::span<const float> steps = SensitivitySteps();
    float now = GameSettings::Current().game.dragSensitivity;
    float next = steps.front();
    for (float step : steps)
      if (step > now + 1e-3f) {
        next = step;
        break;
      }
    ChooseDragSensitivity(engine::Prefs::Global(), scene(), next);
    ShowComfort();
  });
  languageBtn->onClick.AddListener([this] {
    Language next = GameLanguage::Current() == Language::English ? Language::Chinese : Language::English;
    GameLanguage::Use(next);
    StoreLanguageChoice(engine::Prefs::Global(), next);
    ShowLanguage();
  });
}
