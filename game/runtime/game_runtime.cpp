/*
 * Assembles the engine for one game instance, drives its frames and tears it down in a fixed
 * order. The constructor makes the scene active, registers services on it, then builds the
 * subsystems and hands the frame loop raw pointers to them, so the owning members must outlast the
 * loop. Construction, scene loading, frames and teardown each enter this runtime's context first,
 * which keeps several runtimes apart. LoadScene relies on the loaders and component types
 * registered during construction.
 */
#include "game/runtime/game_runtime.h"

#include "engine/assets/instantiate.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/mixer_sound_player.h"
#include "engine/audio/silent_sound_player.h"
#include "engine/physics/register_physics.h"
#include "engine/platform/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/headless_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/runtime/fed_platform.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/ui/ui_components.h"
#include "game/register_game.h"

// A context passed in the config stays the caller's and must outlive this runtime, because the
// destructor still clears it.
GameRuntime::GameRuntime(const GameRuntimeConfig& config)
    : ownContext_(config.context ? nullptr : std::make_unique<GameContext>()),
      context_(config.context ? *config.context : *ownContext_) {
  engine::Context::Scope current(context_);
  engine::Scene::SetActive(&scene_);
  scene_.SetService(&input_);
  input_.SetDragSensitivity(config.dragSensitivity);

  assets_ = std::make_unique<engine::AssetStore>(config.assetsRoot);
  scene_.SetService(assets_.get());
  if (config.window) {
    try {
      sound_ = std::make_unique<engine::MixerSoundPlayer>();
    } catch (const std::exception& e) {
      engine::Log(std::string("no sound: ") + e.what());  // play on silently
    }
  }
  // Covers two cases: a headless run, and a window whose mixer threw above and left sound_ null.
  // The lambda reads the scene's clock at each call, so the player must not outlive the scene.
  if (!sound_) sound_ = std::make_unique<engine::SilentSoundPlayer>([this] { return scene_.time().time; });
  scene_.SetService(sound_.get());
  engine::RegisterAudioClipLoader(*assets_, *sound_);
  engine::RegisterRenderAssetLoaders(*assets_);
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::ui::RegisterUiComponents();
  RegisterAllGameComponents();

  if (engine::Window* window = config.window) {
    renderer_ = std::make_unique<engine::GlRenderer>(*window);
    auto sdl = std::make_unique<engine::SdlPlatform>(input_, window->sdlWindow(), config.keys);
    // The listener keeps the raw window pointer, so the window must stay alive as long as the
    // platform does.
    sdl->AddListener([window](const SDL_Event& e) { window->HandleEvent(e); });
    platform_ = std::move(sdl);
    // The SDL platform moves into the wrapper, which then takes its place in platform_, so window
    // events still arrive.
    if (config.feed)
      platform_ = std::make_unique<engine::FedPlatform>(std::move(platform_), input_, config.feed);
  } else {
    renderer_ = std::make_unique<engine::HeadlessRenderer>(config.screenSize);
    auto headless = std::make_unique<engine::HeadlessPlatform>(input_);
    if (config.feed) headless->SetFeed(config.feed);
    platform_ = std::move(headless);
  }
  scene_.SetService(renderer_.get());
  renderer_->SetScene(&scene_);
  scene_.SetService<engine::ui::UiPainter>(&renderer_->painter());
  screenSize_.pixels = glm::vec2(renderer_->screenSize());
  // Registered by address, so Frame only has to write the member.
  scene_.SetService(&screenSize_);

  tasks_ = std::make_unique<engine::Scheduler>(scene_.time());
  engine::Scheduler::SetCurrent(tasks_.get());
  engine::Scheduler::SetErrorSink([](const std::string& line) { engine::Log(line); });
  tweens_ = std::make_unique<engine::TweenManager>(scene_);
  physics_ = std::make_unique<engine::PhysicsWorld>(scene_);
  canvases_ = std::make_unique<engine::ui::CanvasSystem>(scene_);
  scene_.SetService(canvases_.get());
  engine::FrameLoopSystems systems;
  systems.platform = platform_.get();
  systems.physics = physics_.get();
  systems.tasks = tasks_.get();
  systems.tweens = tweens_.get();
  systems.ui = canvases_.get();
  systems.renderer = renderer_.get();
  loop_ = std::make_unique<engine::FrameLoop>(scene_, systems);
}

GameRuntime::~GameRuntime() {
  engine::Context::Scope current(context_);
  engine::Scheduler::SetErrorSink(nullptr);
  // The scene's objects go before the systems they are registered with.
  while (!scene_.roots().empty()) scene_.DestroyImmediate(*scene_.roots().back());
  // The managers go next, while the sound player, assets and scheduler they hold onto still stand.
  context_.Clear();
  // The systems too go in this runtime's context, whichever was current: what their teardown
  // reaches must be this runtime's.
  loop_.reset();
  // From the loop down to the assets, this reverses the order of construction, so a system goes
  // before those built ahead of it.
  canvases_.reset();
  physics_.reset();
  tweens_.reset();
  tasks_.reset();
  platform_.reset();
  renderer_.reset();
  sound_.reset();
  assets_.reset();
  // Clears again, so that nothing the teardown above put into the context stays behind.
  context_.Clear();
}

void GameRuntime::LoadScene(std::string_view key) {
  engine::Context::Scope current(context_);
  engine::Instantiate(scene_, *assets_->Load<engine::Prefab>(key));
}

bool GameRuntime::Frame(float dt) {
  engine::Context::Scope current(context_);
  screenSize_.pixels = glm::vec2(renderer_->screenSize());  // the window may have been resized
  // Set before the loop runs, so this frame's input meets the current height.
  input_.SetScreenHeight(screenSize_.pixels.y);
  return loop_->Frame(dt);
}
