#pragma once
// The whole game, headless, against the real assets: the engine assembled as the app does it, the
// game scene instantiated, frames stepped until its launcher has finished the boot. The save record
// lives in a fresh temporary data folder, removed again at the end.
//
// The game's managers are process-wide, so one world per process.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/headless_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

class GameSceneLauncher;

namespace testing_support {

class GameWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kScene = "Assets/MyGame/Scenes/Game.prefab";

  /// Builds the world and boots the game; throws when the boot fails or does not end in time.
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void Frame(float dt = kFrame);
  /// Frames until `done` holds (checked before each frame); false when `maxFrames` ran out.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
  void StepFrames(int frames);

  engine::Scene& scene() { return scene_; }
  engine::PhysicsWorld& physics() { return *physics_; }
  engine::AssetStore& assets() { return *assets_; }
  engine::Scheduler& tasks() { return *tasks_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Every log line since the world was made.
  const engine::LogCapture& log() const { return log_; }
  /// Frames the boot took.
  int bootFrames() const { return bootFrames_; }

 private:
  engine::LogCapture log_;
  std::filesystem::path dataDir_;
  engine::Scene scene_;
  engine::Input input_;
  std::unique_ptr<engine::AssetStore> assets_;
  std::unique_ptr<engine::SilentSoundPlayer> sound_;
  std::unique_ptr<engine::HeadlessRenderer> renderer_;
  std::unique_ptr<engine::HeadlessPlatform> platform_;
  std::unique_ptr<engine::Scheduler> tasks_;
  std::unique_ptr<engine::TweenManager> tweens_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::FrameLoop> loop_;
  engine::ui::ScreenSize screenSize_;
  int bootFrames_ = 0;
};

}  // namespace testing_support
