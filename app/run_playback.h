#pragma once
// A recording played back: the session it began with set up in a folder of its own (its save
// record and preferences, so the player's own are never read or touched), each frame's time and
// input given back where they entered, and the run judged as it was when recorded.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/replay/input_track.h"
#include "game/replay/run_file.h"
#include "game/replay/run_watcher.h"

class RunPlayback {
 public:
  /// Reads `file` (throws RunFileError) and lays out its session's data folder.
  explicit RunPlayback(const std::string& file);
  ~RunPlayback();

  /// The options that set the recorded session up again: seed, screen, language, data folder,
  /// frame count; headless for a proof.
  void Adjust(AppOptions& options, bool verify) const;
  /// The ad channel the session played with.
  const std::string& adsChannel() const { return run_.adsChannel; }
  float dragSensitivity() const { return run_.dragSensitivity; }

  /// Before frame i: its recorded frame time.
  float NextFrameTime();
  /// Where input enters the frame: the recorded state replaces what the devices fed.
  void OnInput(engine::Input& input) const { input.Restore(frame_.input); }
  /// After each frame: watches the run and compares the state checks.
  void AfterFrame(double time);
  /// After the last frame and the quit: a run recorded as ended by the quit ends here too.
  void AtQuit();
  /// Stops watching (before the runtime whose bus the watcher listens on goes).
  void EndWatching() { watcher_.reset(); }
  /// Once the last frame has run: empty when the run came out as recorded, else where it parted.
  std::string Verdict() const;

  const RunRecording& run() const { return run_; }

 private:
  RunRecording run_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::replay::InputTrackReader> reader_;
  engine::replay::FrameInput frame_;
  std::unique_ptr<RunWatcher> watcher_;
  long long frame_index_ = 0;
  std::optional<long long> partedAt_;  // the first check that differed
  std::optional<RunWatcher::Ended> ended_;
  long long endedAt_ = 0;
};
