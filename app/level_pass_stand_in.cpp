/*
 * Times a pause after a win, then raises the level, saves and readies the game.
 */
#include "app/level_pass_stand_in.h"

#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"

void LevelPassStandIn::Observe(GamePlayState state, double now) {
  if (state != GamePlayState::Win) {
    // Leaving Win early drops the countdown, so the next win waits the full pause.
    waiting_ = false;
    return;
  }
  if (!waiting_) {
    waiting_ = true;
    due_ = now + kPause;
  } else if (now >= due_) {
    waiting_ = false;
    PassLevelUntilTheScreensArrive();
  }
}

void LevelPassStandIn::PassLevelUntilTheScreensArrive() {
  GameData& game = GameData::Instance();
  game.data.curLevel += 1;
  game.Save();
  GameFlowMgr::Instance().Ready();
}
