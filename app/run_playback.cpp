/*
 * Replays a recording and judges whether it came out the same. The constructor reads the file and
 * fills a temporary folder, which the destructor removes; Adjust points the options at it. Each
 * frame, NextFrameTime loads the track entry that OnInput then restores, so it has to come first,
 * and AfterFrame feeds the watcher, noting the first differing check and the latest run end.
 * Verdict weighs those notes against the recorded outcome, so AtQuit must run before it.
 */
#include "app/run_playback.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs.h"

namespace {
std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rollchain-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name when it is returned.
  if (!mkdtemp(pattern.data()))
    throw RunFileError("no folder for the replay: " + std::string(std::strerror(errno)));
  return pattern;
}

void Put(const std::filesystem::path& path, const std::string& bytes) {
  if (auto result = engine::WriteFileAtomically(path, bytes, engine::ParentFolders::Create); !result)
    throw RunFileError("replay folder not laid out: " + result.error);
}

std::string Describe(const RunOutcome& o) {
  return fmt::format("{} of level {} on frame {}, ball at ({:.3f}, {:.3f}, {:.3f}), {} coins, {} falls",
                     RunEndName(o.end), o.level, o.endFrame, o.position.x, o.position.y, o.position.z,
                     o.coins, o.falls);
}
}  // namespace

RunPlayback::RunPlayback(const std::string& file) : run_(ReadRunFile(file)) {
  folder_ = MakeFolder();
  // The destructor does not run when a constructor throws, so a half-filled folder is removed
  // here; the error-code overload keeps a failed removal from replacing the first error.
  try {
    if (run_.hasRecord) Put(folder_ / "MMData" / "data" / "PlayerData.json", run_.record);
    if (run_.hasPrefs) Put(folder_ / engine::Prefs::kFileName, run_.prefs);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    throw;
  }
  reader_ = std::make_unique<engine::replay::InputTrackReader>(run_.inputs, run_.screen);
}

RunPlayback::~RunPlayback() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void RunPlayback::Adjust(AppOptions& options, bool verify) const {
  options.seed = run_.seed;
  options.size = std::to_string(run_.screen.x) + "x" + std::to_string(run_.screen.y);
  options.lang = run_.language;
  options.dataDir = folder_.string();
  options.configFile = (folder_ / "settings.toml").string();  // none: the defaults, reporting off
  options.frames = run_.frames;
  options.autoplay = false;
  options.startLevel.reset();
  options.untilLevel.reset();
  options.showPage.clear();
  options.recordFile.clear();
  if (verify) {
    options.headless = true;
    options.screenshotFile.clear();
    options.statsFile.clear();
    if (options.logFile.empty()) options.logFile = (folder_ / "replay.log").string();
  }
}

float RunPlayback::NextFrameTime() {
  // The frame count was checked against the track when the file was read.
  if (!reader_->Next(frame_)) frame_.dt = 1.0f / 60.0f;
  return frame_.dt;
}

void RunPlayback::AfterFrame(double time) {
  if (!watcher_) watcher_ = std::make_unique<RunWatcher>();
  ++frame_index_;
  auto ended = watcher_->AfterFrame(frame_index_, time);
  const auto& checks = watcher_->checks();
  // Only the newest check is compared; an index past the recorded ones counts as a difference, and
  // the first difference sticks.
  if (!partedAt_ && !checks.empty() && frame_index_ % RunRecording::kCheckEvery == 0) {
    size_t i = checks.size() - 1;
    if (i >= run_.checks.size() || checks[i] != run_.checks[i]) partedAt_ = frame_index_;
  }
  // A later end replaces an earlier one; ends past the recorded frame count are ignored.
  if (ended && frame_index_ <= run_.frames) {
    ended_ = ended;
    endedAt_ = frame_index_;
  }
}

void RunPlayback::AtQuit() {
  // An end already noted on this last frame stands, and the quit does not replace it.
  if (!watcher_ || (ended_ && endedAt_ == frame_index_)) return;
  if (auto ended = watcher_->AtQuit(frame_index_)) {
    ended_ = ended;
    endedAt_ = frame_index_;
  }
}

std::string RunPlayback::Verdict() const {
  // Frames count from 1: were checks 60 frames apart, a mismatch on frame 120 would be reported as
  // between 61 and 120.
  const RunOutcome& want = run_.outcome;
  std::string parted = partedAt_ ? fmt::format("the run parted from the recording between frames {} and {}",
                                               *partedAt_ - RunRecording::kCheckEvery + 1, *partedAt_)
                                 : std::string("the states checked along the way matched");
  if (frame_index_ < run_.frames)
    return fmt::format("the replay stopped on frame {} of {}; {}", frame_index_, run_.frames, parted);
  if (!ended_ || endedAt_ != want.endFrame)
    return fmt::format("recorded: {}; replayed: no run ended on that frame; {}", Describe(want), parted);
  if (!(ended_->outcome == want) || ended_->start.level != run_.start.level)
    return fmt::format("recorded: {}; replayed: {}; {}", Describe(want), Describe(ended_->outcome), parted);
  // A matching outcome still fails when a check along the way differed.
  if (partedAt_) return parted;
  return {};
}
