#pragma once
// The main menu: the current level with its progress dots, and the settings, ball shop and
// follow-the-account buttons. It gives way to the HUD when a run begins.
#include <string_view>

#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/ui/screens/level_schedule.h"

namespace engine::ui {
class Button;
}

class MainPanel : public LevelScheduleWindow {
 public:
  std::string_view typeName() const override { return "MainPanel"; }

  engine::ui::Button* setBtn = nullptr;
  engine::ui::Button* selectBallBtn = nullptr;
  engine::ui::Button* attention = nullptr;

  static const NodeBindings<MainPanel>& Bindings();

  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnClose() override;
  void AddButtonEvent();

 protected:
  int LabelLevel(int nLevel) const override { return nLevel; }

 private:
  void BeginGame();
  Subscriptions listeners_;  // ended in OnDestroy
};
