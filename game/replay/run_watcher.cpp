/*
 * Finds the start and end of runs by comparing the game's state after each frame with what it
 * remembered from the last one. AfterFrame has to be called once for every frame, in order, since
 * lost lives, state checks and ghost samples all depend on it. Coins arrive between those calls
 * through the event listener.
 */
#include "game/replay/run_watcher.h"

#include <cmath>

#include "game/actors/camera_ctrl.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"

namespace {
GamePlayState State() {
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get();
  return camera ? camera->state() : GamePlayState::Loading;
}

glm::vec3 BallPosition() {
  engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get();
  return ball ? ball->transform().position() : glm::vec3(0.0f);
}

int BallInUse() {
  const GameData& data = GameData::Instance();
  return data.isTrial ? data.curTrialId : data.data.curSphereId;
}
}  // namespace

RunWatcher::RunWatcher() {
  // Two totals are kept: the session's goes into the state checks, the run's into the outcome and
  // restarts with each run.
  coinListener_ = EventCenter::AddListener(UIEvent::AddLevelCoin, CallBack<int>([this](int value) {
                                             sessionCoins_ += value;
                                             runCoins_ += value;
                                           }));
}

RunWatcher::Ended RunWatcher::End(RunEnd end, long long frame, double time) {
  inRun_ = false;
  Ended ended;
  ended.start = start_;
  RunOutcome& o = ended.outcome;
  o.end = end;
  o.level = start_.level;
  o.startFrame = startFrame_;
  o.endFrame = frame;
  o.levelTime = end == RunEnd::Pass ? static_cast<float>(time - levelStart_) : 0.0f;
  o.coins = runCoins_;
  o.falls = falls_;
  o.position = BallPosition();
  // Copied, not moved, because after a fall the same path goes on into the next try.
  ended.ghost = ghost_;
  if (end == RunEnd::Pass) timing_ = false;  // the next level's clock starts at its own tap
  return ended;
}

std::optional<RunWatcher::Ended> RunWatcher::AfterFrame(long long frame, double time) {
  lastTime_ = time;
  GamePlayState state = State();
  const GameDataStruct& record = GameData::Instance().data;
  int lives = record.hpSphere;
  // lastLives_ starts at -1, so the first frame only sets the baseline and cannot count as a fall.
  bool lostLife = lastLives_ >= 0 && lives < lastLives_;
  if (lostLife) ++falls_;
  lastLives_ = lives;
  if (frame % RunRecording::kCheckEvery == 0)
    checks_.push_back(
        StateCheck(BallPosition(), static_cast<int>(state), record.curLevel, lives, sessionCoins_));

  // The path keeps time through a fall and the wait for the next tap, as the level clock does,
  // so a ghost of a run with falls stays on the clock (a long frame can owe two samples).
  if (timing_)
    while (time - levelStart_ >= RunRecording::kGhostStep * static_cast<double>(ghost_.size()))
      ghost_.push_back(BallPosition());
  std::optional<Ended> ended;
  // A win is tested first, so a life lost on the same frame still counts as a pass.
  if (inRun_) {
    if (state == GamePlayState::Win)
      ended = End(RunEnd::Pass, frame, time);
    else if (lostLife)
      ended = End(RunEnd::Fall, frame, time);
    else if (record.curLevel != start_.level)
      ended = End(RunEnd::Quit, frame, time);  // skipped ahead
  } else if (state == GamePlayState::Playing && lives > 0 && !lostLife) {
    inRun_ = true;
    start_.level = record.curLevel;
    start_.ballId = BallInUse();
    start_.lives = lives;
    LevelData* level = LevelLoadMgr::Instance().FindCurrentLevel();
    start_.born = level ? level->bornPosition : glm::vec3(0.0f);
    startFrame_ = frame;
    runCoins_ = 0;
    // A new try after a fall on the same level keeps the clock and path running; they restart only
    // after a pass or on another level.
    if (!timing_ || timedLevel_ != start_.level) {
      timing_ = true;
      timedLevel_ = start_.level;
      levelStart_ = time;
      ghost_.clear();
      // Sample 0 is the tap itself, which the loop above relies on when it counts steps by size.
      ghost_.push_back(BallPosition());
    }
  }
  return ended;
}

std::optional<RunWatcher::Ended> RunWatcher::AtQuit(long long frames) {
  if (!inRun_) return std::nullopt;
  return End(RunEnd::Quit, frames, lastTime_);
}
