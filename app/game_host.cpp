#include "app/game_host.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/game_settings.h"
#include "game/ui/ui_manager.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall is not allowed to fling the ball

GamePlayState CurrentState() {
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get();
  return camera ? camera->state() : GamePlayState::Loading;
}
}  // namespace

GameHost::GameHost(const AppOptions& options) : options_(options) {
  SetUpPlatformServices();
  // The boot reads the level from the save record, so the record on disk is set before the scene loads.
  if (options_.startLevel) GameData::Instance().StoreStartLevel(*options_.startLevel);
  if (options_.autoplay) autopilot_ = std::make_unique<Autopilot>();

  auto size = engine::ParseWindowSize(options_.size);
  if (!size) throw std::invalid_argument("--size wants WxH, got " + options_.size);
  GameRuntimeConfig config;
  config.assetsRoot = options_.assetsDir.empty() ? ROLLCHAIN_DEFAULT_ASSETS : options_.assetsDir;
  config.screenSize = *size;
  if (!options_.headless) {
    engine::WindowConfig window;
    window.width = size->x;
    window.height = size->y;
    window_ = engine::Window::Open(window);
    config.window = window_.get();
  }
  if (autopilot_)
    config.feed = [this](engine::Input& input) { autopilot_->Feed(input, runtime_->screenSize()); };
  runtime_ = std::make_unique<GameRuntime>(config);
  // On the runtime's own bus, which lives as long as it does.
  coinListener_ = CallBack<int>([this](int value) { stats_.AddCoin(value); });
  EventCenter::AddListener(UIEvent::AddLevelCoin, coinListener_).Release();  // removed by hand below
  runtime_->LoadScene(options_.scene);
}

GameHost::~GameHost() { EventCenter::RemoveListener(UIEvent::AddLevelCoin, coinListener_); }

void GameHost::SetUpPlatformServices() {
  if (!options_.logFile.empty()) {
    std::string error = engine::SetLogFile(options_.logFile);
    if (!error.empty()) engine::Log("log file not opened: " + error);
  }
  engine::DataFolder::Init(options_.dataDir);
  if (auto error = engine::DataFolder::Ensure(); !error)
    engine::Log("data folder not created: " + error.error);
  std::filesystem::path config = options_.configFile.empty() ? engine::DataFolder::Path() / "settings.toml"
                                                             : std::filesystem::path(options_.configFile);
  GameSettings::SetCurrent(GameSettings::Load(config));
  engine::Random::SetSeedOverride(options_.seed);
  engine::Random::SeedGlobal(engine::Clock::TickCount());
}

bool GameHost::Frame(float dt, bool last) {
  if (last && !options_.screenshotFile.empty())
    runtime_->renderer().RequestScreenshot(options_.screenshotFile, [this](const std::string& error) {
      if (error.empty()) return;
      engine::Log("screenshot not saved: " + error);
      exitCode_ = 1;
    });
  return runtime_->Frame(dt);
}

bool GameHost::AfterFrame() {
  GamePlayState state = CurrentState();
  const GameDataStruct& record = GameData::Instance().data;
  stats_.Observe(state, record.hpSphere, record.curLevel);
  // The record holds the real level only once the boot has loaded it.
  bool booted = GameFlowMgr::Instance()._cameraCtrl != nullptr;
  if (!options_.showPage.empty()) ShowPageOnceBooted();
  return !(options_.untilLevel && booted && record.curLevel >= *options_.untilLevel);
}

// Opened in place of the main menu once the boot has made the game ready and its own pages have
// settled (the HUD hides on its first frame, and with it the pages it owns).
void GameHost::ShowPageOnceBooted() {
  constexpr int kSettleFrames = 10;
  if (framesUntilPage_ < 0) return;
  if (framesUntilPage_ == 0 && CurrentState() != GamePlayState::Ready) return;
  if (framesUntilPage_ == 0) framesUntilPage_ = kSettleFrames + 1;
  if (--framesUntilPage_ > 0) return;
  framesUntilPage_ = -1;
  UIName page = *ParseUIName(options_.showPage);
  if (page != UIName::MainPanel) UIManager::Instance().ClosePage(UIName::MainPanel);
  UIManager::Instance().OpenPage(page);
}

int GameHost::Run() {
  long long frames = options_.frames.value_or(-1);
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  bool reachedUntilLevel = false;
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    float dt = kHeadlessFrame;
    // A screenshot run keeps to game time too, so the same arguments give the same picture.
    if (!options_.headless && options_.screenshotFile.empty()) {
      auto now = Clock::now();
      dt = std::min(std::chrono::duration<float>(now - previous).count(), kLongestFrame);
      if (i == 0 || dt <= 0) dt = kHeadlessFrame;
      previous = now;
    }
    auto start = Clock::now();
    bool goOn = Frame(dt, frames >= 0 && i == frames - 1);
    stats_.AddFrameTime(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!goOn) break;
    if (!AfterFrame()) {
      reachedUntilLevel = true;
      break;
    }
  }
  runtime_->Quit();
  return Finish(reachedUntilLevel);
}

int GameHost::Finish(bool reachedUntilLevel) {
  if (options_.untilLevel && !reachedUntilLevel) {
    engine::Logf("level {} not reached: the run ended at level {}", *options_.untilLevel,
                 GameData::Instance().data.curLevel);
    if (exitCode_ == 0) exitCode_ = 2;
  }
  if (!options_.statsFile.empty())
    if (std::string error = stats_.Write(options_.statsFile); !error.empty()) {
      engine::Log("stats not written: " + error);
      if (exitCode_ == 0) exitCode_ = 1;
    }
  return exitCode_;
}
