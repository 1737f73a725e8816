#pragma once
// The recordings in the data folder: the last few runs, each level's best run, and the passes
// waiting for their proof. A best time is the level time of the level's best run, so it lives
// with the recordings and never in the save record.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/replay/run_file.h"

class ReplayStore {
 public:
  static constexpr int kKeepLast = 5;

  /// `folder` is made when a recording is first kept.
  explicit ReplayStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  /// "replays" in the data folder.
  static std::filesystem::path DefaultFolder();

  /// Keeps `run` as last-1.rcr, moving the older ones down; an error text, empty on success.
  std::string KeepLast(const RunRecording& run);
  /// Where a pass (ended on `frame`) waits for its proof.
  std::filesystem::path PendingPath(int level, long long frame) const;
  std::filesystem::path BestPath(int level) const;

  /// The best run of `level`; none when there is none or its file does not read.
  const std::optional<RunRecording>& BestRun(int level);
  std::optional<float> BestTime(int level);
  /// Reads `level`'s best file again on the next ask (another store changed it).
  void Forget(int level) { best_.erase(level); }
  /// A pass whose recording verified: the level's best run when it is faster than the best so
  /// far (the pending file moves there). True when it became the best.
  bool OfferVerified(int level, const std::filesystem::path& pending);

 private:
  std::filesystem::path folder_;
  std::map<int, std::optional<RunRecording>> best_;  // read once a level
};
