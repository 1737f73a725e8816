#pragma once
// Every run recorded: the session's start, each frame's input where it enters the frame, and,
// when a run ends, its recording kept in the data folder (and in --record's file). A pass is
// proved in the background; a proved pass faster than the level's best becomes the best.
#include <filesystem>
#include <list>
#include <memory>
#include <optional>

#include "app/verify_child.h"
#include "engine/replay/input_track.h"
#include "game/replay/replay_store.h"
#include "game/replay/run_watcher.h"

class RunCapture {
 public:
  struct Config {
    RunRecording session;            // the session's start; frames and run filled in later
    std::filesystem::path recordTo;  // --record, empty for none
    std::filesystem::path binary;    // for the proof runs
    std::filesystem::path assetsRoot;
  };

  explicit RunCapture(Config config);
  ~RunCapture();

  /// Where input enters the frame, after every device has fed it.
  void OnInput(float dt, const engine::InputState& input, glm::ivec2 screen);
  /// After each frame, at scene time `time`.
  void AfterFrame(double time);
  /// At the quit: the run in progress ends there; waits a little for proofs still running.
  void AtQuit();

  const RunWatcher& watcher() const { return *watcher_; }
  ReplayStore& store() { return store_; }

 private:
  struct Pending {
    int level;
    std::filesystem::path file;
  };
  static constexpr size_t kMostWaiting = 4;
  void Keep(const RunWatcher::Ended& ended);
  void Prove(const RunRecording& run);
  void StartNextProof();
  void Judge(const Pending& pass, bool verified);

  Config config_;
  ReplayStore store_;
  engine::replay::InputTrackWriter track_;
  std::unique_ptr<RunWatcher> watcher_;
  // One proof runs at a time; passes wait for theirs in order (the oldest dropped past a few).
  std::list<Pending> waiting_;
  std::optional<Pending> proving_;
  std::optional<VerifyChild> proof_;
};
