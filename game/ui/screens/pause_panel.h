#pragma once
// The pause overlay. In a run it holds the game still (game time, and with it physics, tweens
// and timed waits; the drag too) until the player goes on, opens the settings or goes back to the
// menu. On the main menu the same page asks whether to quit.
#include <string_view>

#include "game/core/node_path.h"
#include "game/ui/base_window.h"

namespace engine::ui {
class Button;
}

class PausePanel : public BaseWindow {
 public:
  enum class Mode { Pause, Quit };

  std::string_view typeName() const override { return "PausePanel"; }
  static const NodeBindings<PausePanel>& Bindings();

  engine::GameObject* pauseGroup = nullptr;
  engine::GameObject* quitGroup = nullptr;
  engine::ui::Button* resumeBtn = nullptr;
  engine::ui::Button* setBtn = nullptr;
  engine::ui::Button* menuBtn = nullptr;
  engine::ui::Button* quitBtn = nullptr;
  engine::ui::Button* stayBtn = nullptr;
  Mode mode = Mode::Pause;

  /// Holds the run still now and shows the overlay (at once, though the page may still load).
  static void OpenPause();
  /// Asks whether to quit the game.
  static void OpenQuitQuestion();
  /// Whether a run is being held still.
  static bool IsHolding();

  void Awake() override;
  void OnShow() override;
  void OnClose() override;

 private:
  void BackToMenu();
};
