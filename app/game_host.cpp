#include "app/game_host.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/fed_platform.h"
#include "engine/assets/instantiate.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/mixer_sound_player.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/physics/register_physics.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/ui/ui_components.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/data/game_data_codec.h"
#include "game/flow/game_flow_mgr.h"
#include "game/register_game.h"
#include "game/services/game_settings.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall is not allowed to fling the ball

GamePlayState CurrentState() {
  CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl;
  return camera ? camera->state() : GamePlayState::Loading;
}
}  // namespace

GameHost::GameHost(const AppOptions& options) : options_(options) {
  SetUpPlatformServices();
  if (options_.startLevel) SetStartLevel(*options_.startLevel);
  if (options_.autoplay) autopilot_ = std::make_unique<Autopilot>();
  coinListener_ = CallBack<int>([this](int value) { stats_.AddCoin(value); });
  EventCenter::AddListener(UIEvent::AddLevelCoin, coinListener_);
  engine::Scene::SetActive(&scene_);
  scene_.SetService(&input_);
  SetUpAssetsAndSound();
  SetUpDisplay();
  tasks_ = std::make_unique<engine::Scheduler>(scene_.time());
  engine::Scheduler::SetCurrent(tasks_.get());
  engine::Scheduler::SetErrorSink([](const std::string& line) { engine::Log(line); });
  tweens_ = std::make_unique<engine::TweenManager>(scene_);
  physics_ = std::make_unique<engine::PhysicsWorld>(scene_);
  engine::FrameLoopSystems systems;
  systems.platform = platform_.get();
  systems.physics = physics_.get();
  systems.tasks = tasks_.get();
  systems.tweens = tweens_.get();
  systems.renderer = renderer_.get();
  loop_ = std::make_unique<engine::FrameLoop>(scene_, systems);
  LoadScene();
}

GameHost::~GameHost() {
  EventCenter::RemoveListener(UIEvent::AddLevelCoin, coinListener_);
  engine::Scheduler::SetErrorSink(nullptr);
  // The scene's objects go before the systems they are registered with.
  while (!scene_.roots().empty()) scene_.DestroyImmediate(*scene_.roots().back());
  engine::Scene::SetActive(nullptr);
}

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

void GameHost::SetUpAssetsAndSound() {
  std::filesystem::path root = options_.assetsDir.empty() ? ROLLCHAIN_DEFAULT_ASSETS : options_.assetsDir;
  assets_ = std::make_unique<engine::AssetStore>(root);
  scene_.SetService(assets_.get());
  if (!options_.headless) {
    try {
      sound_ = std::make_unique<engine::MixerSoundPlayer>();
    } catch (const std::exception& e) {
      engine::Log(std::string("no sound: ") + e.what());  // play on silently
    }
  }
  if (!sound_) sound_ = std::make_unique<engine::SilentSoundPlayer>([this] { return scene_.time().time; });
  scene_.SetService(sound_.get());
  engine::RegisterAudioClipLoader(*assets_, *sound_);
  engine::RegisterRenderAssetLoaders(*assets_);
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::ui::RegisterUiComponents();
  RegisterAllGameComponents();
}

void GameHost::SetUpDisplay() {
  auto size = engine::ParseWindowSize(options_.size);
  if (!size) throw std::invalid_argument("--size wants WxH, got " + options_.size);
  if (options_.headless) {
    renderer_ = std::make_unique<engine::HeadlessRenderer>(*size);
    auto headless = std::make_unique<engine::HeadlessPlatform>(input_);
    if (autopilot_)
      headless->SetFeed([this](engine::Input& input) { autopilot_->Feed(input, screenSize_.pixels); });
    platform_ = std::move(headless);
  } else {
    engine::WindowConfig config;
    config.width = size->x;
    config.height = size->y;
    window_ = engine::Window::Open(config);
    renderer_ = std::make_unique<engine::GlRenderer>(*window_);
    auto sdl = std::make_unique<engine::SdlPlatform>(input_, window_->sdlWindow());
    sdl->AddListener([this](const SDL_Event& e) { window_->HandleEvent(e); });
    platform_ = std::move(sdl);
    if (autopilot_)
      platform_ = std::make_unique<FedPlatform>(std::move(platform_), input_, [this](engine::Input& input) {
        autopilot_->Feed(input, screenSize_.pixels);
      });
  }
  scene_.SetService(renderer_.get());
  renderer_->SetScene(&scene_);
  scene_.SetService<engine::ui::UiPainter>(&renderer_->painter());
  screenSize_.pixels = glm::vec2(renderer_->screenSize());
  scene_.SetService(&screenSize_);
}

// The boot reads the level from the save record, so the record on disk is set before the scene loads.
void GameHost::SetStartLevel(int level) {
  GameDataStruct record = GameData::Instance().Load();
  record.curLevel = level;
  auto result = engine::WriteFileAtomically(GameData::RecordPath(), EncodeGameData(record),
                                            engine::ParentFolders::Create);
  if (!result) throw std::runtime_error("--start-level: " + result.error);
}

void GameHost::LoadScene() {
  auto prefab = assets_->Load<engine::Prefab>(options_.scene);
  engine::Instantiate(scene_, *prefab);
}

bool GameHost::Frame(float dt, bool last) {
  screenSize_.pixels = glm::vec2(renderer_->screenSize());  // the window may have been resized
  if (last && !options_.screenshotFile.empty())
    renderer_->RequestScreenshot(options_.screenshotFile, [this](const std::string& error) {
      if (error.empty()) return;
      engine::Log("screenshot not saved: " + error);
      exitCode_ = 1;
    });
  return loop_->Frame(dt);
}

bool GameHost::AfterFrame() {
  GamePlayState state = CurrentState();
  const GameDataStruct& record = GameData::Instance().data;
  stats_.Observe(state, record.hpSphere, record.curLevel);
  levelPass_.Observe(state, scene_.time().time);
  // The record holds the real level only once the boot has loaded it.
  bool booted = GameFlowMgr::Instance()._cameraCtrl != nullptr;
  return !(options_.untilLevel && booted && record.curLevel >= *options_.untilLevel);
}

int GameHost::Run() {
  long long frames = options_.frames.value_or(-1);
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  bool reachedUntilLevel = false;
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    float dt = kHeadlessFrame;
    if (!options_.headless) {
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
  loop_->Quit();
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
