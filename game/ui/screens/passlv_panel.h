#pragma once
// The level-passed screen: the level just passed with its progress dots and the coins it earned,
// taken as they are, doubled for a video, or shared. The top bar closes it once it has counted
// the coins up; its closing hands over to the gift jar.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/screens/level_schedule.h"

namespace engine::ui {
class Button;
}

class PasslvPanel : public LevelScheduleWindow {
 public:
  std::string_view typeName() const override { return "PasslvPanel"; }

  engine::ui::Button* shareBtn = nullptr;
  engine::ui::RectTransform* node = nullptr;
  engine::ui::Text* levelCoinText = nullptr;
  engine::ui::Button* doubleCoinBtn = nullptr;
  engine::ui::Button* nextBtn = nullptr;
  /// "通关!", beside the level: the two stand as one line centred on the panel.
  engine::ui::Text* title = nullptr;
  /// The level's time and its best (proved runs only); empty before a timed pass.
  engine::ui::Text* timeText = nullptr;

  static const NodeBindings<PasslvPanel>& Bindings();

  void Awake() override;
  void OnShow() override;
  void OnClose() override;
  /// Redraws the time when the proof of a new best comes back while the screen is open.
  void Update() override;

 protected:
  /// The record already holds the next level when this screen shows.
  int LabelLevel(int nLevel) const override { return nLevel - 1; }

 private:
  void TakeCoins(int amount);
  /// Places the level and the title side by side, the pair centred, at their shown widths.
  void CentreTitle();
  void ShowTime();
  int shownTimes_ = -1;  // the LevelTimes version on screen
};
