#pragma once
// What a run came to, for bots and benchmarks: levels passed, falls, lives, coins, frames and
// how long each frame's work took. Written as JSON when the run ends. The frame times take fixed
// memory; only the list of passed levels grows, by one entry a level.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_histogram.h"
#include "game/core/game_play_state.h"

class RunStats {
 public:
  /// Once per frame, after it ran: the game state, the record's lives and level.
  void Observe(GamePlayState state, int lives, int level);
  /// The wall time one frame's work took.
  void AddFrameTime(double milliseconds) { frameMs_.Add(milliseconds); }
  /// The same for a frame of the boot, before the game was ready to play; kept apart as bootMs.
  void AddBootFrameTime(double milliseconds) { bootMs_.Add(milliseconds); }
  /// The renderer's warm-up between the boot and the first frame of play.
  void SetWarmUpTime(double milliseconds) { warmUpMs_ = milliseconds; }
  void AddCoin(int value) { ++coins_, coinValue_ += value; }
  /// The bot that played ("precise", "human"); none when a person did.
  void SetBot(std::string bot) { bot_ = std::move(bot); }

  int levelsPassed() const { return levelsPassed_; }
  int falls() const { return falls_; }

  std::string ToJson() const;
  /// Empty on success, else the reason.
  std::string Write(const std::filesystem::path& file) const;

 private:
  struct LevelRun {
    int level;
    long long frames;
  };
  bool seen_ = false;
  GamePlayState state_ = GamePlayState::Loading;
  int lives_ = 0;
  bool fellLastFrame_ = false;
  long long frame_ = 0;
  long long levelStart_ = -1;  // frame the current level's first run began
  int levelPlayed_ = 0;        // the record's level on that frame
  int levelsPassed_ = 0;
  int falls_ = 0;
  int coins_ = 0;
  int coinValue_ = 0;
  std::vector<LevelRun> levelRuns_;
  FrameHistogram frameMs_;
  std::string bot_;
  FrameHistogram bootMs_;
  double warmUpMs_ = 0.0;
};
