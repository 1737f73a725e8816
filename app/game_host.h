#pragma once
// Puts the engine together for one run: platform services from the command line, the scene, the
// subsystems in the frame loop, and the loop itself (timed by the wall clock in a window,
// 1/60 s of game time per frame headless).
#include <memory>

#include "app/level_pass_stand_in.h"
#include "app/options.h"
#include "app/run_stats.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/sound_player.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "game/bot/autopilot.h"
#include "game/core/callback.h"

class GameHost {
 public:
  explicit GameHost(const AppOptions& options);
  ~GameHost();

  /// Runs until quit (or the frame budget), delivers the quit notification; the exit code.
  int Run();

 private:
  void SetUpPlatformServices();
  void SetUpAssetsAndSound();
  void SetUpDisplay();
  void SetStartLevel(int level);
  void LoadScene();
  bool Frame(float dt, bool last);
  /// After a frame: the run's bookkeeping; false once the run has reached --until-level.
  bool AfterFrame();
  int Finish(bool reachedUntilLevel);

  AppOptions options_;
  engine::Scene scene_;
  engine::Input input_;
  std::unique_ptr<engine::AssetStore> assets_;
  std::unique_ptr<engine::SoundPlayer> sound_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::PlatformSystem> platform_;
  std::unique_ptr<engine::Scheduler> tasks_;
  std::unique_ptr<engine::TweenManager> tweens_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::FrameLoop> loop_;
  engine::ui::ScreenSize screenSize_;
  std::unique_ptr<Autopilot> autopilot_;
  LevelPassStandIn levelPass_;
  RunStats stats_;
  CallBack<int> coinListener_;
  int exitCode_ = 0;
};
