#pragma once
// While the game only waits for the player (the ball on its start pad under the main menu or
// the HUD, nothing touched for a moment, the camera still), all that moves on screen is the
// level's own motion: coins, keys and hearts turning, hammers swinging, platforms travelling,
// and on a first run the hand that shows the drag. Those frames are drawn at a lower rate. The
// game still runs and reads input every frame; the frame that takes any input is drawn, and so
// is every frame for a moment after it.
#include <glm/glm.hpp>

class GameRuntime;

class IdleDraw {
 public:
  static constexpr double kIdleFps = 20.0;
  static constexpr double kSettleSeconds = 1.0;

  /// One frame of `seconds`: whether it is drawn. `waiting`: nothing but the level's own motion
  /// changes on screen unless the player acts; `input`: the player acted this frame.
  bool ShouldDraw(double seconds, bool waiting, bool input);

 private:
  double sinceInput_ = kSettleSeconds;  // none yet
  double sinceDrawn_ = 0.0;
};

/// Lets `idle` skip frames of the runtime's renderer: the game waits while it is Ready, with its
/// main camera and the screen's size as they were the frame before, and game time running. `idle`
/// must outlive the runtime's frames.
void DrawIdleFramesSlower(GameRuntime& runtime, IdleDraw& idle);
