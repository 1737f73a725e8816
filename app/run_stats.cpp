#include "app/run_stats.h"

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"

void RunStats::Observe(GamePlayState state, int lives, int level) {
  ++frame_;
  // The first call only stores a baseline, so a run first seen in Win counts no pass.
  if (!seen_) {
    seen_ = true;
    state_ = state;
    lives_ = lives;
    return;
  }
  // A fall costs a life; with none left it keeps costing one every frame, which is still one fall.
  bool fell = lives < lives_ && state_ == GamePlayState::Playing;
  // Lives of 1, 0, -1, -2 on successive frames add one fall, not three.
  if (fell && !fellLastFrame_) ++falls_;
  fellLastFrame_ = fell;
  lives_ = lives;
  if (state == GamePlayState::Playing && levelStart_ < 0) {
    levelStart_ = frame_;
    levelPlayed_ = level;
  }
  // The pass raises the record's level within the winning frame, so the level is the one played.
  if (state == GamePlayState::Win && state_ != GamePlayState::Win) {
    ++levelsPassed_;
    // Without a Playing frame since the last win there is no start to measure from: the entry gets
    // level - 1 and 0 frames.
    levelRuns_.push_back(
        {levelStart_ < 0 ? level - 1 : levelPlayed_, levelStart_ < 0 ? 0 : frame_ - levelStart_});
    levelStart_ = -1;
  }
  state_ = state;
}

std::string RunStats::ToJson() const {
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelRun& run : levelRuns_) levels.push_back({{"level", run.level}, {"frames", run.frames}});
  nlohmann::json out = {
      {"levelsPassed", levelsPassed_},
      {"falls", falls_},
      {"livesLeft", lives_},
      {"coins", coins_},
      {"coinValue", coinValue_},
      {"frames", frameMs_.count()},
      {"frameMs",
       {{"median", frameMs_.Quantile(0.5)}, {"p99", frameMs_.Quantile(0.99)}, {"max", frameMs_.max()}}},
      {"levels", levels},
      {"bootMs",
       {{"frames", bootMs_.count()},
        {"total", bootMs_.total()},
        {"max", bootMs_.max()},
        {"warmUp", warmUpMs_}}},
  };
  if (!bot_.empty()) out["bot"] = bot_;
  return out.dump(2) + "\n";
}

std::string RunStats::Write(const std::filesystem::path& file) const {
  auto result = engine::WriteFileAtomically(file, ToJson(), engine::ParentFolders::Create);
  return result ? std::string() : result.error;
}
