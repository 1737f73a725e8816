#pragma once
// One run of the game: platform services from the command line, the window (or none), the
// game runtime, and the loop itself (timed by the wall clock in a window,
// 1/60 s of game time per frame headless).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_pacer.h"
#include "app/guide_runs.h"
#include "app/idle_draw.h"
#include "app/options.h"
#include "app/run_capture.h"
#include "app/run_playback.h"
#include "app/run_stats.h"
#include "engine/platform/file_io.h"
#include "engine/platform/folder_lock.h"
#include "engine/render/auto_quality.h"
#include "engine/render/window.h"
#include "game/bot/autopilot.h"
#include "game/core/event_center.h"
#include "game/runtime/game_runtime.h"

class GameHost {
 public:
  /// With `playback`, the host plays that recording back instead of recording its own runs.
  explicit GameHost(const AppOptions& options, RunPlayback* playback = nullptr);
  ~GameHost();

  /// Runs until quit (or the frame budget), delivers the quit notification; the exit code.
  int Run();
  /// One pass of the loop: false once the run is over (quit, frame budget, --until-level, signal).
  bool Step();
  /// After the last step: the quit notification, the window remembered; the exit code.
  int End();

#ifdef __EMSCRIPTEN__
  /// The page went out of sight (a phone's app going to the background) or came back.
  void OnPageHidden(bool hidden);
  /// The page fits its canvas's drawing size to its place on the screen (game_host_web.cpp).
  void FitCanvas();
  /// For the page's tests: the game state, the record's level, the ball's position and the
  /// interface's language, as JSON.
  std::string Probe() const;
#endif

 private:
  /// One game per data folder; sets lockedOut_ when another process holds it.
  void TakeFolderLock();
  void ShowLockedOut();
  void SetUpPlatformServices(const engine::FileResult& folder);
  std::optional<glm::ivec2> ChooseWindowSize() const;
  void OpenWindow(glm::ivec2 size);
  /// The window's size and fullscreen for the next run (not a screenshot's: those are the test's).
  void RememberWindow();
  /// While the window is minimised or hidden: sleeps until an event comes.
  void WaitWhileAway();
  bool Frame(float dt, bool last);
  /// After a frame: the run's bookkeeping; false once the run has reached --until-level.
  bool AfterFrame();
  void PressNextKey(engine::Input& input);
  void ShowPageOnceBooted();
  /// The settings' video quality; "auto" starts at medium and lets AdjustQuality lower it.
  void ApplyVideoQuality();
  void AdjustQuality(double workMs, float dt);
  int Finish(bool reachedUntilLevel);
  bool StopOnBootFailure(bool unattended);
  /// Where input enters each frame: a bot's finger, then the recording (or the replay).
  void FeedInput(engine::Input& input);
  /// The start of the session a recording keeps, read before the boot reads it.
  RunRecording SessionStart(glm::ivec2 screen) const;

  AppOptions options_;
  // Held until the process is done with the folder: the quit save runs inside Run().
  std::unique_ptr<engine::FolderLock> folderLock_;
  std::optional<std::string> lockedOut_;  // the reason shown when another copy holds the folder
  std::string lockError_;
  // The runtime's context, made before anything asks for a manager; the runtime runs in it.
  GameContext context_;
  // The window outlives the runtime that draws into it.
  std::unique_ptr<engine::Window> window_;
  FramePacer pacer_;
  IdleDraw idleDraw_;  // the runtime's renderer asks it about each frame
  std::unique_ptr<GameRuntime> runtime_;
  std::unique_ptr<Autopilot> autopilot_;
  int framesUntilPage_ = 0;  // -1 once --show-page has opened its page
  size_t pressed_ = 0;       // of --press's keys
  int framesUntilPress_ = 0;
  std::unique_ptr<RunStats> stats_;  // only for --stats
  Subscription coinListener_;        // ends before the runtime whose bus it is on
  int exitCode_ = 0;
  bool quitBySignal_ = false;
  bool bootFailureShown_ = false;
  bool ready_ = false;  // the boot is done and play can begin; frames before are the boot's
  std::unique_ptr<engine::AutoQuality> autoQuality_;
  RunPlayback* playback_ = nullptr;
  int seed_ = 0;
  float frameTime_ = 0.0f;  // the frame time handed to the frame being run
  // After the runtime, so it goes first: it listens on the runtime's bus.
  std::unique_ptr<RunCapture> capture_;
  long long frame_ = 0;  // frames the loop has run
  std::chrono::steady_clock::time_point previousFrame_;
  bool reachedUntilLevel_ = false;
  std::unique_ptr<GuideRuns> guides_;  // only with the guide ghost on
};
