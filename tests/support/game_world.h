#pragma once
// The whole game, headless, against the real assets: the game runtime the app runs, the
// game scene instantiated, frames stepped until its launcher has finished the boot. The save record
// lives in a fresh temporary data folder, removed again at the end. Its one finger presses the
// way a player's would: queued for a frame, played into the input after the platform's events,
// and routed by the canvas's own hit test in that frame's pointer step.
//
// The game's managers live in the runtime's game context, so worlds may follow one another.
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "game/runtime/game_runtime.h"
#include "game/ui/ui_name.h"

class GameSceneLauncher;
namespace engine::ui {
class Canvas;
}

namespace testing_support {

struct GameWorldOptions {
  /// Rewarded videos are the desktop build's offline countdown (granted after 3 s of game
  /// time); otherwise they are the stub channel's, which never grants.
  bool offlineAds = false;
  /// The record's current level before the boot reads it (a fresh record starts at 1).
  int startLevel = 1;
  /// The window's size in pixels.
  glm::ivec2 screenSize{540, 960};
  /// More of settings.toml (its own sections), after the ad channel.
  std::string settings = {};
  /// Tops up each frame's input after the world's own finger and keys, as a bot would.
  std::function<void(engine::Input&)> feed = {};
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
  /// The frames of `seconds` of game time, rounded to the nearest.
  void StepSeconds(float seconds);

  /// Presses and releases the finger on `widget` and runs the frame that takes the press;
  /// false, with no frame run, when no point of the widget reaches it (inactive, hidden,
  /// covered, or not on the interface's canvas).
  bool Tap(engine::GameObject& widget);
  /// The same for the widget at `path` below the open page; throws when there is no such widget.
  bool Tap(UIName page, std::string_view path);
  /// Presses and releases the finger at a window pixel and runs that frame.
  void TapScreen(glm::vec2 pixel);
  /// Presses the finger at one pixel, drags it to another over `frames` frames and lets go.
  void Drag(glm::vec2 from, glm::vec2 to, int frames);
  /// Presses a key and runs the frame that takes it.
  void PressKey(engine::Key key);
  /// The screen size the game draws for, in pixels.
  glm::vec2 screenSize() const { return runtime_->screenSize(); }
  /// Turns the mouse wheel `notches` (y > 0 away from the user) with the pointer at a window
  /// pixel, and runs that frame.
  void WheelAt(glm::vec2 pixel, float notches);

  /// The interface's canvas, on the UIManager's object.
  static engine::ui::Canvas& canvas();
  /// The page's object once loaded; throws before.
  static engine::GameObject& Page(UIName page);
  /// The object at `path` below the page; throws when there is none.
  static engine::GameObject& Widget(UIName page, std::string_view path);
  /// Whether that widget is active in the hierarchy.
  static bool Shows(UIName page, std::string_view path);

  GameRuntime& runtime() { return *runtime_; }
  engine::Scene& scene() { return runtime_->scene(); }
  engine::PhysicsWorld& physics() { return runtime_->physics(); }
  engine::AssetStore& assets() { return runtime_->assets(); }
  engine::Scheduler& tasks() { return runtime_->tasks(); }
  engine::Context& context() { return runtime_->context(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// Every log line since the world was made.
  const engine::LogCapture& log() const { return log_; }
  /// Frames the boot took.
  int bootFrames() const { return bootFrames_; }

 private:
  struct PointerAction {
    enum Kind { Down, Up, Move } kind;
    glm::vec2 at;
    float wheel = 0;  // with Move: the wheel's turn there
  };
  void Feed(engine::Input& input);

  engine::LogCapture log_;
  std::filesystem::path dataDir_;
  std::vector<PointerAction> pending_;  // played into the next frame's input
  std::vector<engine::Key> pendingKeys_;
  std::unique_ptr<GameRuntime> runtime_;
  int bootFrames_ = 0;
};

}  // namespace testing_support
