#include "app/game_host.h"

#include <stdexcept>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/mixer_sound_player.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/runtime/sdl_platform.h"
#include "game/services/game_settings.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}

GameHost::GameHost(const AppOptions& options) : options_(options) {
  SetUpPlatformServices();
  engine::Scene::SetActive(&scene_);
  scene_.SetService(&input_);
  SetUpAssetsAndSound();
  platform_ = std::make_unique<engine::HeadlessPlatform>(input_);
  tasks_ = std::make_unique<engine::Scheduler>(scene_.time());
  engine::Scheduler::SetCurrent(tasks_.get());
  engine::Scheduler::SetErrorSink([](const std::string& line) { engine::Log(line); });
  tweens_ = std::make_unique<engine::TweenManager>(scene_);
  engine::FrameLoopSystems systems;
  systems.platform = platform_.get();
  systems.tasks = tasks_.get();
  systems.tweens = tweens_.get();
  loop_ = std::make_unique<engine::FrameLoop>(scene_, systems);
}

GameHost::~GameHost() {
  engine::Scheduler::SetErrorSink(nullptr);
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
  std::filesystem::path config =
      options_.configFile.empty() ? engine::DataFolder::Path() / "settings.toml" : std::filesystem::path(options_.configFile);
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
}

int GameHost::Run() {
  if (!options_.headless) engine::Log("no window yet: running headless");
  return RunHeadless();
}

int GameHost::RunHeadless() {
  long long frames = options_.frames.value_or(-1);
  for (long long i = 0; frames < 0 || i < frames; ++i)
    if (!loop_->Frame(kHeadlessFrame)) break;
  loop_->Quit();
  return 0;
}
