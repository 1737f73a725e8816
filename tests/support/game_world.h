#pragma once
// The whole game, headless, against the real assets: the game runtime the app runs, the
// game scene instantiated, frames stepped until its launcher has finished the boot. The save record
// lives in a fresh temporary data folder, removed again at the end.
//
// The game's managers are process-wide, so one world per process.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "game/runtime/game_runtime.h"

class GameSceneLauncher;

namespace testing_support {

struct GameWorldOptions {
  /// Rewarded videos are the desktop build's offline countdown (granted after 3 s of game
  /// time); otherwise they are the stub channel's, which never grants.
  bool offlineAds = false;
  /// The record's current level before the boot reads it (a fresh record starts at 1).
  int startLevel = 1;
};

class GameWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kScene = "Assets/MyGame/Scenes/Game.prefab";

  /// Builds the world and boots the game; throws when the boot fails or does not end in time.
  explicit GameWorld(GameWorldOptions options = {});
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void Frame(float dt = kFrame);
  /// Frames until `done` holds (checked before each frame); false when `maxFrames` ran out.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
  void StepFrames(int frames);

  engine::Scene& scene() { return runtime_->scene(); }
  engine::PhysicsWorld& physics() { return runtime_->physics(); }
  engine::AssetStore& assets() { return runtime_->assets(); }
  engine::Scheduler& tasks() { return runtime_->tasks(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Every log line since the world was made.
  const engine::LogCapture& log() const { return log_; }
  /// Frames the boot took.
  int bootFrames() const { return bootFrames_; }

 private:
  engine::LogCapture log_;
  std::filesystem::path dataDir_;
  std::unique_ptr<GameRuntime> runtime_;
  int bootFrames_ = 0;
};

}  // namespace testing_support
