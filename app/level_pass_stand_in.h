#pragma once
// Until the level-passed screens arrive, something has to carry the game on after a win: raise
// the level, save, and after a short pause put the ball on the next level's start. Remove this
// when the HUD takes the pass over.
#include "game/core/game_play_state.h"

class LevelPassStandIn {
 public:
  static constexpr double kPause = 1.5;  // seconds of game time to watch the gate's confetti

  /// Call once per frame with the game state and the game time.
  void Observe(GamePlayState state, double now);

  /// What the level-passed screens will do when they close: next level, saved, back to Ready.
  static void PassLevelUntilTheScreensArrive();

 private:
  bool waiting_ = false;
  double due_ = 0.0;
};
