#pragma once
// Watches the game from outside, after each frame, and tells when a run starts and ends: a run
// is the play from the tap on the start pad to the gate (pass), a lost life (fall) or the quit.
// It only reads, so a watched run is the same run as an unwatched one. The recorder and the
// verifier both use it, so the two judge a run alike.
#include <optional>
#include <vector>

#include "game/core/event_center.h"
#include "game/replay/run_file.h"

class RunWatcher {
 public:
  struct Ended {
    RunStart start;
    RunOutcome outcome;
    std::vector<glm::vec3> ghost;  // the level's path from its first tap
  };

  /// Listens on the current runtime's bus; make it once the runtime stands.
  RunWatcher();

  /// After frame `frame` (counted from 1), at scene time `time`: a run that ended in it.
  std::optional<Ended> AfterFrame(long long frame, double time);
  /// At the quit, after `frames` frames: the run in progress, ended by the quit.
  std::optional<Ended> AtQuit(long long frames);

  bool inRun() const { return inRun_; }
  int level() const { return start_.level; }
  /// Level time of the level in play since its first tap; negative when not timing one.
  double LevelTime(double time) const { return timing_ ? time - levelStart_ : -1.0; }
  /// One state check per RunRecording::kCheckEvery frames so far.
  const std::vector<std::uint16_t>& checks() const { return checks_; }

 private:
  Ended End(RunEnd end, long long frame, double time);

  Subscription coinListener_;
  std::vector<std::uint16_t> checks_;
  bool inRun_ = false;
  bool timing_ = false;
  int timedLevel_ = 0;
  double levelStart_ = 0.0;
  int lastLives_ = -1;
  int sessionCoins_ = 0;
  int runCoins_ = 0;
  int falls_ = 0;
  double lastTime_ = 0.0;
  RunStart start_;
  long long startFrame_ = 0;
  std::vector<glm::vec3> ghost_;
};
