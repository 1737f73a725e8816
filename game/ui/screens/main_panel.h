#pragma once
// The main menu: the current level with its progress dots, and the settings, ball shop and
// follow-the-account buttons. It gives way to the HUD when a run begins.
#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "game/core/event_center.h"
#include "game/core/node_path.h"
#include "game/ui/screens/level_schedule.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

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
  /// Follows the window's shape: the page's blocks are placed for a tall or a wide window.
  void Update() override;
  void AddButtonEvent();

  /// Whether the page is laid out for a wide window.
  bool wideLayout() const { return wide_; }

 protected:
  int LabelLevel(int nLevel) const override { return nLevel; }

 private:
  void BeginGame();
  /// In a wide window the ball stands where the stacked blocks of a tall one would be: the
  /// title and the dots go side by side at the top, the two buttons either side of the ball and
  /// "点击屏幕开始" under it.
  void Arrange(bool wide);

  struct Block {
    engine::ui::RectTransform* rect = nullptr;
    glm::vec2 tall{0.0f};  // as the prefab places it
    glm::vec2 wide{0.0f};
  };
  std::array<Block, 6> blocks_{};
  bool wide_ = false;
  Subscriptions listeners_;  // ended in OnDestroy
};
