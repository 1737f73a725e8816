#include "support/game_world.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/physics/register_physics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/random.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "game/flow/game_scene_launcher.h"
#include "game/register_game.h"
#include "game/services/game_settings.h"

namespace testing_support {

namespace {

std::filesystem::path FreshTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rollchain-world-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

GameWorld::GameWorld() : dataDir_(FreshTempDir()) {
  engine::DataFolder::Init(dataDir_);
  GameSettings::SetCurrent(GameSettings::Load(dataDir_ / "settings.toml"));
  engine::Random::SetSeedOverride(1);
  engine::Random::SeedGlobal(1);

  engine::Scene::SetActive(&scene_);
  scene_.SetService(&input_);
  assets_ = std::make_unique<engine::AssetStore>(std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets");
  scene_.SetService(assets_.get());
  sound_ = std::make_unique<engine::SilentSoundPlayer>([this] { return scene_.time().time; });
  scene_.SetService<engine::SoundPlayer>(sound_.get());
  engine::RegisterAudioClipLoader(*assets_, *sound_);
  engine::RegisterRenderAssetLoaders(*assets_);
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::ui::RegisterUiComponents();
  RegisterAllGameComponents();

  renderer_ = std::make_unique<engine::HeadlessRenderer>();
  platform_ = std::make_unique<engine::HeadlessPlatform>(input_);
  scene_.SetService<engine::Renderer>(renderer_.get());
  renderer_->SetScene(&scene_);
  scene_.SetService<engine::ui::UiPainter>(&renderer_->painter());
  screenSize_.pixels = glm::vec2(renderer_->screenSize());
  scene_.SetService(&screenSize_);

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

  engine::Instantiate(scene_, *assets_->Load<engine::Prefab>(kScene));
  engine::GameObject* launcherObject = nullptr;
  for (auto* launcher : scene_.FindObjectsOfType<GameSceneLauncher>())
    launcherObject = &launcher->gameObject();
  if (!launcherObject) throw std::runtime_error("the game scene has no GameSceneLauncher");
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
  for (const auto& line : log_.lines())
    if (line.rfind("boot stopped", 0) == 0) throw std::runtime_error(line);
}

GameWorld::~GameWorld() {
  engine::Scheduler::SetErrorSink(nullptr);
  while (!scene_.roots().empty()) scene_.DestroyImmediate(*scene_.roots().back());
  engine::Scheduler::SetCurrent(nullptr);
  engine::Scene::SetActive(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

void GameWorld::Frame(float dt) { loop_->Frame(dt); }

bool GameWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void GameWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace testing_support
