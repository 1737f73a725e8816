#include "app/guide_runs.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/platform/log.h"
#include "game/replay/run_file.h"

GuideRuns::GuideRuns(std::filesystem::path binary, std::filesystem::path assetsRoot, Deliver deliver)
    : binary_(std::move(binary)), assetsRoot_(std::move(assetsRoot)), deliver_(std::move(deliver)) {}

GuideRuns::~GuideRuns() {
  if (!running_) return;
  std::filesystem::path folder = running_->folder;
  running_.reset();  // stops the child before its folder goes
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void GuideRuns::Request(int level) {
  waiting_.push_back(level);
  if (!running_) StartNext();
}

void GuideRuns::AfterFrame() {
  if (!running_ || !running_->child.Poll()) return;
  Running done = std::move(*running_);
  running_.reset();
  Finish(done);
  StartNext();
}

void GuideRuns::StartNext() {
  while (!running_ && !waiting_.empty()) {
    int level = waiting_.front();
    waiting_.pop_front();
    std::string pattern = (std::filesystem::temp_directory_path() / "rollchain-guide-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      engine::Log("guide run not started: no temporary folder");
      return;
    }
    std::filesystem::path folder = pattern;
    // A fresh data folder of its own: the player's record, settings and replays stay untouched,
    // and with no settings file the run itself asks for no guides.
    auto child = VerifyChild::Spawn(
        binary_,
        {"--headless", "--autoplay", "--bot", "human", "--seed", std::to_string(level), "--start-level",
         std::to_string(level), "--until-level", std::to_string(level + 1), "--frames",
         std::to_string(kMostFrames), "--data-dir", (folder / "data").string(), "--record",
         (folder / "guide.rcr").string(), "--assets", assetsRoot_.string()},
        "guide run");
    if (!child) {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
      continue;
    }
    running_.emplace(Running{level, folder, std::move(*child)});
  }
}

void GuideRuns::Finish(const Running& run) {
  // --record keeps the last run: the bot's pass when it reached the next level.
  try {
    RunRecording recording = ReadRunFile((run.folder / "guide.rcr").string());
    if (recording.outcome.end == RunEnd::Pass && recording.outcome.level == run.level)
      deliver_(run.level, std::move(recording.ghost));
  } catch (const RunFileError&) {
    // No pass within its time: this level has no guide this session.
  }
  std::error_code ec;
  std::filesystem::remove_all(run.folder, ec);
}
