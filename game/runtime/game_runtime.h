#pragma once
// The engine assembled for the game: the scene and its services (input, assets, sound, renderer,
// interface painter and screen size), the subsystems of the frame loop, and every component type
// the assets name, and the game context that holds the game's managers for as long as it lives.
// The app runs it in a window or headless; tests and benchmarks run it headless.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/audio/sound_player.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "game/core/game_context.h"

struct GameRuntimeConfig {
  std::filesystem::path assetsRoot;
  /// The window to draw into and take events from; null runs headless, with silent sound.
  engine::Window* window = nullptr;
  /// Headless screen size in pixels.
  glm::ivec2 screenSize{540, 960};
  /// Tops up each frame's input after the platform's events, as a bot's finger.
  std::function<void(engine::Input&)> feed;
  /// The window's keys for each action.
  engine::KeyBindings keys;
  /// How much a drag counts, whatever makes it.
  float dragSensitivity = 1.0f;
  /// The context to run in, made by whoever set up the platform before the runtime (the app);
  /// null: a context of the runtime's own. Either way the runtime's managers die with it.
  engine::Context* context = nullptr;
};

class GameRuntime {
 public:
  /// Makes its game context the current one, with its scene active and its scheduler current
  /// there; the managers made while it lives die with it. Runtimes nest and interleave: each
  /// frame runs in its own context, and the one current before comes back after it.
  explicit GameRuntime(const GameRuntimeConfig& config);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  /// Instantiates a scene prefab by asset key.
  void LoadScene(std::string_view key);
  /// One frame of `dt` seconds of game time; false once quit was requested.
  bool Frame(float dt);
  /// Delivers the quit notification.
  void Quit() { loop_->Quit(); }

  engine::Scene& scene() { return scene_; }
  engine::AssetStore& assets() { return *assets_; }
  engine::Renderer& renderer() { return *renderer_; }
  engine::PhysicsWorld& physics() { return *physics_; }
  engine::Scheduler& tasks() { return *tasks_; }
  /// Where its managers live; engine::Context::Scope makes it current between frames.
  GameContext& context() { return context_; }
  glm::vec2 screenSize() const { return screenSize_.pixels; }

 private:
  // First in, last out: the rest may reach the managers until they go.
  std::unique_ptr<GameContext> ownContext_;
  GameContext& context_;
  engine::Scene scene_;
  engine::Input input_;
  std::unique_ptr<engine::AssetStore> assets_;
  std::unique_ptr<engine::SoundPlayer> sound_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::PlatformSystem> platform_;
  std::unique_ptr<engine::Scheduler> tasks_;
  std::unique_ptr<engine::TweenManager> tweens_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::ui::CanvasSystem> canvases_;
  std::unique_ptr<engine::FrameLoop> loop_;
  engine::ui::ScreenSize screenSize_;
};
