#pragma once
// Offered when the last life is gone: restart the level with one life, or watch a video and go on
// with all five. The HUD carries the revive out and closes this screen.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
}

class DefeatPanel : public BaseWindow {
 public:
  std::string_view typeName() const override { return "DefeatPanel"; }
  static const NodeBindings<DefeatPanel>& Bindings();

  engine::ui::Button* maxHpRestBtn = nullptr;
  engine::ui::Button* normalRestBtn = nullptr;

  void Awake() override;

 private:
  void OnNormalRest();
  void OnMaxHpRest();
};
