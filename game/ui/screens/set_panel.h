#pragma once
// The settings: sound, music and shake switches, the language button and a close button. The
// switches are sliders flipped between 0 and 1 by the button each carries as its fourth child.
// The sound switch shows the record's state when the page loads, since the sound really goes
// quiet with it; music and shake start from the page's own values each run. All keep their
// places while loaded. The language button names the language the interface speaks, in that
// language, and a press changes to the other one at once and remembers it for the next runs.
// The less-motion switch, the sensitivity button (stepping 0.5× to 2× and round) and the ghost
// switch work the same way, over what the settings file says.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class SetPanel : public BaseWindow {
 public:
  /// The child of each slider that flips it.
  static constexpr int kSwitchButtonIndex = 3;

  std::string_view typeName() const override { return "SetPanel"; }

  engine::ui::Button* closeSetBtn = nullptr;
  engine::ui::Slider* soundSlider = nullptr;
  engine::ui::Slider* musicSlider = nullptr;
  engine::ui::Slider* shakeSlider = nullptr;
  engine::ui::Button* languageBtn = nullptr;
  engine::ui::Text* languageText = nullptr;
  engine::ui::Slider* motionSlider = nullptr;  // on: less motion
  engine::ui::Button* sensitivityBtn = nullptr;
  engine::ui::Text* sensitivityText = nullptr;
  engine::ui::Slider* ghostSlider = nullptr;  // on: the ghost of the level's best run

  static const NodeBindings<SetPanel>& Bindings();

  void Awake() override;
  void InitProperty() override;
  void OnShow() override;
  void AddButtonEvent();
  /// Shows the current language on the language button.
  void ShowLanguage();
  /// Shows the motion switch and the drag's sensitivity as they are now.
  void ShowComfort();
};
