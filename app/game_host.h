#pragma once
// One run of the game: platform services from the command line, the window (or none), the
// game runtime, and the loop itself (timed by the wall clock in a window,
// 1/60 s of game time per frame headless).
#include <memory>

#include "app/frame_pacer.h"
#include "app/options.h"
#include "app/run_stats.h"
#include "engine/render/auto_quality.h"
#include "engine/render/window.h"
#include "game/bot/autopilot.h"
#include "game/core/event_center.h"
#include "game/runtime/game_runtime.h"

class GameHost {
 public:
  explicit GameHost(const AppOptions& options);
  ~GameHost();

  /// Runs until quit (or the frame budget), delivers the quit notification; the exit code.
  int Run();

 private:
  void SetUpPlatformServices();
  std::optional<glm::ivec2> ChooseWindowSize() const;
  void OpenWindow(glm::ivec2 size);
  /// The window's size and fullscreen for the next run (not a screenshot's: those are the test's).
  void RememberWindow();
  /// While the window is minimised or hidden: sleeps until an event comes.
  void WaitWhileAway();
  bool Frame(float dt, bool last);
  /// After a frame: the run's bookkeeping; false once the run has reached --until-level.
  bool AfterFrame();
  void ShowPageOnceBooted();
  /// The settings' video quality; "auto" starts at medium and lets AdjustQuality lower it.
  void ApplyVideoQuality();
  void AdjustQuality(double workMs, float dt);
  int Finish(bool reachedUntilLevel);
  bool StopOnBootFailure(bool unattended);

  AppOptions options_;
  // The runtime's context, made before anything asks for a manager; the runtime runs in it.
  GameContext context_;
  // The window outlives the runtime that draws into it.
  std::unique_ptr<engine::Window> window_;
  FramePacer pacer_;
  std::unique_ptr<GameRuntime> runtime_;
  std::unique_ptr<Autopilot> autopilot_;
  int framesUntilPage_ = 0;          // -1 once --show-page has opened its page
  std::unique_ptr<RunStats> stats_;  // only for --stats
  Subscription coinListener_;        // ends before the runtime whose bus it is on
  int exitCode_ = 0;
  bool quitBySignal_ = false;
  bool bootFailureShown_ = false;
  bool ready_ = false;  // the boot is done and play can begin; frames before are the boot's
  std::unique_ptr<engine::AutoQuality> autoQuality_;
};
