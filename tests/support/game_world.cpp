/*
 * Boots the game in a fresh data folder and drives it one frame at a time. Taps, drags, wheel
 * turns and key presses are not applied at once: they are queued, and the next Frame has the
 * runtime call Feed, which plays the queue into the input and empties it. The constructor depends
 * on its order, with the runtime first, then the folder, settings, record and random seed, and
 * only then the scene whose launcher reads them. Page and widget lookups go through the UIManager
 * singleton, so they refer to whichever world is current.
 */
#include "support/game_world.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tap.h"
#include "game/data/game_data.h"
#include "game/flow/game_scene_launcher.h"
#include "game/services/game_settings.h"
#include "game/ui/ui_manager.h"

namespace testing_support {

namespace {

// mkdtemp writes the chosen name over the X's in place, so the pattern has to be a mutable string
// and is itself the result.
std::filesystem::path FreshTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rollchain-world-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

GameWorld::GameWorld(GameWorldOptions options) : dataDir_(FreshTempDir()) {
  GameRuntimeConfig config;
  config.assetsRoot = std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets";
  // The options' feed is copied into the lambda, because the parameter is gone once the
  // constructor returns while the runtime calls this every frame. It also holds `this`, so a world
  // must stay where it was built.
  config.feed = [this, extra = options.feed](engine::Input& input) {
    Feed(input);
    if (extra) extra(input);
  };
  config.screenSize = options.screenSize;
  // First, so the data folder, the record and the generator below are this runtime's.
  runtime_ = std::make_unique<GameRuntime>(config);
  engine::DataFolder::Init(dataDir_);
  // The stream is a temporary: it is flushed and closed at the end of this statement, so
  // GameSettings::Load below reads the complete file.
  std::ofstream(dataDir_ / "settings.toml")
      << "[ads]\nchannel = \"" << (options.offlineAds ? "Offline" : "Stark") << "\"\n"
      << options.settings;
  if (options.startLevel != 1) GameData::Instance().StoreStartLevel(options.startLevel);
  GameSettings::SetCurrent(GameSettings::Load(dataDir_ / "settings.toml"));
  engine::Random::SetSeedOverride(1);
  engine::Random::SeedGlobal(1);
  runtime_->LoadScene(kScene);
  engine::Scene& scene = runtime_->scene();

  engine::GameObject* launcherObject = nullptr;
  for (auto* launcher : scene.FindObjectsOfType<GameSceneLauncher>())
    launcherObject = &launcher->gameObject();
  if (!launcherObject) throw std::runtime_error("the game scene has no GameSceneLauncher");
  // Held by Ref because frames run while waiting. Should the launcher's object be destroyed in one
  // of them, the check turns false instead of following a dead pointer, and the frame limit ends
  // the wait.
  engine::Ref<engine::GameObject> holder(*launcherObject);
  auto booted = [&] {
    auto* launcher = holder ? holder->GetComponent<GameSceneLauncher>() : nullptr;
    return launcher && launcher->boot.done();
  };
  while (!booted()) {
    if (bootFrames_ == 600) throw std::runtime_error("the boot did not finish in 600 frames");
    Frame();
    ++bootFrames_;
  }
  // A boot can be done and still have failed, which shows only in the log. rfind with position 0
  // tests for the prefix alone.
  for (const auto& line : log_.lines())
    if (line.rfind("boot stopped", 0) == 0) throw std::runtime_error(line);
}

GameWorld::~GameWorld() {
  // The runtime goes before its data folder is deleted. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void GameWorld::Frame(float dt) { runtime_->Frame(dt); }

bool GameWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Checked once more, so a condition that the last frame made true still counts. With maxFrames 0
  // this is the only check.
  return done();
}

void GameWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// Rounded because a float division may land just under a whole number: 1 second must give 60
// frames, not 59.
void GameWorld::StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

// Actions are played in the order they were queued, pointer before keys. Clearing both queues
// makes each one count for a single frame.
void GameWorld::Feed(engine::Input& input) {
  for (const PointerAction& action : pending_) {
    if (action.kind == PointerAction::Down)
      input.ButtonDown(0, action.at);
    else if (action.kind == PointerAction::Up)
      input.ButtonUp(0, action.at);
    else {
      input.PointerMove(action.at);
      if (action.wheel != 0) input.Scroll({0, action.wheel});
    }
  }
  pending_.clear();
  for (engine::Key key : pendingKeys_) {
    input.KeyDown(key);
    input.KeyUp(key);  // a press: down this frame, let go by the next
  }
  pendingKeys_.clear();
}

bool GameWorld::Tap(engine::GameObject& widget) {
  std::optional<glm::vec2> at = engine::ui::TapPoint(canvas(), widget);
  if (!at) return false;
  TapScreen(*at);
  return true;
}

bool GameWorld::Tap(UIName page, std::string_view path) { return Tap(Widget(page, path)); }

void GameWorld::TapScreen(glm::vec2 pixel) {
  pending_.push_back({PointerAction::Down, pixel});
  pending_.push_back({PointerAction::Up, pixel});
  Frame();
}

// Takes frames + 2 frames in all, one for the press and one for the release. With frames = 2, a
// drag from x = 0 to x = 100 moves to 50 and then 100, so the finger is at `to` before it lifts.
void GameWorld::Drag(glm::vec2 from, glm::vec2 to, int frames) {
  pending_.push_back({PointerAction::Down, from});
  Frame();
  for (int i = 1; i <= frames; ++i) {
    pending_.push_back({PointerAction::Move, from + (to - from) * (float(i) / float(frames))});
    Frame();
  }
  pending_.push_back({PointerAction::Up, to});
  Frame();
}

void GameWorld::PressKey(engine::Key key) {
  pendingKeys_.push_back(key);
  Frame();
}

void GameWorld::WheelAt(glm::vec2 pixel, float notches) {
  pending_.push_back({PointerAction::Move, pixel, notches});
  Frame();
}

engine::ui::Canvas& GameWorld::canvas() {
  auto* canvas = UIManager::Instance().gameObject().GetComponent<engine::ui::Canvas>();
  if (!canvas) throw std::runtime_error("the UIManager has no canvas");
  return *canvas;
}

engine::GameObject& GameWorld::Page(UIName page) {
  // find instead of at, so an unregistered page and one not yet loaded both end in the same error,
  // with the page's name in it.
  auto found = UIManager::Instance().pages.find(page);
  engine::GameObject* object =
      found == UIManager::Instance().pages.end() ? nullptr : found->second->_pageGo.get();
  if (!object) throw std::runtime_error("page not loaded: " + std::string(EnumName(page)));
  return *object;
}

engine::GameObject& GameWorld::Widget(UIName page, std::string_view path) {
  engine::GameObject* widget = Page(page).FindPath(path);
  if (!widget)
    throw std::runtime_error("no widget " + std::string(path) + " on " + std::string(EnumName(page)));
  return *widget;
}

bool GameWorld::Shows(UIName page, std::string_view path) { return Widget(page, path).activeInHierarchy(); }

}  // namespace testing_support
