/*
 * Keeps runs as files in one folder, with a cache of best runs in front of them. A finished pass
 * waits at its pending path until OfferVerified compares it with the best and renames it over the
 * best file. The cache changes only after that rename worked, so memory and disk tell the same
 * story.
 */
#include "game/replay/replay_store.h"

#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

namespace {
std::filesystem::path LastPath(const std::filesystem::path& folder, int n) {
  return folder / ("last-" + std::to_string(n) + ".rcr");
}
}  // namespace

std::filesystem::path ReplayStore::DefaultFolder() { return engine::DataFolder::Path() / "replays"; }

std::string ReplayStore::KeepLast(const RunRecording& run) {
  std::error_code ec;
  std::filesystem::remove(LastPath(folder_, kKeepLast), ec);
  // Shifts from the oldest down, last-4 to last-5 first and last-1 to last-2 at the end, so no
  // file lands on one that has yet to move.
  for (int n = kKeepLast - 1; n >= 1; --n)
    if (std::filesystem::exists(LastPath(folder_, n), ec))
      std::filesystem::rename(LastPath(folder_, n), LastPath(folder_, n + 1), ec);
  return WriteRunFile(LastPath(folder_, 1).string(), run);
}

std::filesystem::path ReplayStore::PendingPath(int level, long long frame) const {
  return folder_ / ("pending-" + std::to_string(level) + "-" + std::to_string(frame) + ".rcr");
}

std::filesystem::path ReplayStore::BestPath(int level) const {
  return folder_ / ("best-" + std::to_string(level) + ".rcr");
}

const std::optional<RunRecording>& ReplayStore::BestRun(int level) {
  auto found = best_.find(level);
  if (found != best_.end()) return found->second;
  // The empty entry goes in before the read, so a missing, unreadable or mismatched file counts as
  // no best and is not tried again until Forget.
  std::optional<RunRecording>& best = best_[level];
  std::error_code ec;
  if (!std::filesystem::exists(BestPath(level), ec)) return best;
  try {
    RunRecording run = ReadRunFile(BestPath(level).string());
    if (run.outcome.end == RunEnd::Pass && run.outcome.level == level) best = std::move(run);
  } catch (const RunFileError& e) {
    engine::Log(std::string("best run not read: ") + e.what());
  }
  return best;
}

std::optional<float> ReplayStore::BestTime(int level) {
  const std::optional<RunRecording>& best = BestRun(level);
  if (!best) return std::nullopt;
  return best->outcome.levelTime;
}

bool ReplayStore::OfferVerified(int level, const std::filesystem::path& pending) {
  RunRecording run;
  try {
    run = ReadRunFile(pending.string());
  } catch (const RunFileError& e) {
    engine::Log(std::string("verified run not read: ") + e.what());
    return false;
  }
  std::optional<float> best = BestTime(level);
  // A tie keeps the old best; without one, any pass of this level is accepted.
  if (run.outcome.end != RunEnd::Pass || run.outcome.level != level ||
      (best && !(run.outcome.levelTime < *best)))
    return false;
  std::error_code ec;
  std::filesystem::rename(pending, BestPath(level), ec);
  if (ec) {
    engine::Log("best run not kept: " + ec.message());
    return false;
  }
  best_[level] = std::move(run);
  return true;
}
