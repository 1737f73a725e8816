#pragma once
// The settings: sound, music and shake switches and a close button. The switches are sliders
// flipped between 0 and 1 by the button each carries as its fourth child. Sound and music show
// the record's state when the page loads, since the sound really goes quiet with its switch; the
// shake switch starts from the page's own value each run. All keep their places while loaded.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
class Slider;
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

  static const NodeBindings<SetPanel>& Bindings();

  void Awake() override;
  void InitProperty() override;
  void AddButtonEvent();
};
