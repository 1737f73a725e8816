#pragma once
// The bot's hand on the screens between runs: it takes the level's coins, opens the treasure
// boxes while it has keys, leaves the gift jar, restarts after a defeat, turns down a trial ball
// and closes side pages, always by pressing the visible buttons through the canvas, as a finger
// would.
#include <string_view>

#include "game/ui/ui_name.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine
namespace engine::ui {
class Canvas;
}

class ScreenPilot {
 public:
  /// Frames between two presses: a player looks before tapping again.
  static constexpr int kPauseFrames = 20;

  /// Presses this frame's button, if a screen wants one; call at the start of the frame, before
  /// the game updates. True while a screen is up that the run must wait for.
  bool Feed(engine::Input& input);
  /// A screen is up that the run must wait for (a video, a reward, the defeat screen...).
  static bool ScreensUp();

 private:
  /// Presses `path` below the page, when the page is open and the widget can be reached.
  bool TapOn(engine::Input& input, UIName page, std::string_view path);
  bool TapWidget(engine::Input& input, engine::GameObject& widget);
  bool OpenBox(engine::Input& input);
  bool Shows(UIName page, std::string_view path) const;

  engine::ui::Canvas* canvas_ = nullptr;
  int pause_ = 0;
  bool screensWereUp_ = false;
};
