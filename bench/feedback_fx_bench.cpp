// What the effects cost a drawn frame: a real level (its ground from the level asset, thirty coins
// along it, the game's light, sky and camera) drawn with the GL renderer at 540 x 960, with the
// effects layer in a canvas over it. "Plain" frames have nothing to show; "burst" frames have all
// thirty coins bursting at once (sparks and a "+10" each), timed over the burst's whole life.
// Figures: mean frame in microseconds for each, and the burst's cost over the plain frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/core/context.h"
#include "engine/fx/effects.h"
#include "engine/fx/effects_view.h"
#include "engine/input/input.h"
#include "engine/physics/register_physics.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "game/actors/feedback_fx.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kCoins = 30;
constexpr int kBurstFrames = 36;  // 0.6 s: the sparks' longest life, the label's two thirds

struct FxWorld {
  Context context;  // first in, last out: what a runtime holds (registries, the active scene)
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<AssetStore> assets;
  Input input;
  ui::ScreenSize screen;
  Scene scene;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<FrameLoop> loop;
  std::vector<glm::vec3> coins;

  FxWorld() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = Window::Open({});
    renderer = std::make_unique<GlRenderer>(*window);
    renderer->SetScene(&scene);
    Scene::SetActive(&scene);
    assets = std::make_unique<AssetStore>(std::string(ROLLCHAIN_SOURCE_DIR) + "/assets");
    RegisterRenderAssetLoaders(*assets);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    ui::RegisterUiComponents();
    scene.SetService(assets.get());
    scene.SetService(&input);
    scene.SetService<ui::UiPainter>(&renderer->painter());
    screen.pixels = glm::vec2(renderer->screenSize());
    scene.SetService(&screen);
    platform = std::make_unique<HeadlessPlatform>(input);
    loop = std::make_unique<FrameLoop>(
        scene, FrameLoopSystems{.platform = platform.get(), .renderer = renderer.get()});

    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.ambientColor = {0.46f, 0.47f, 0.56f};
    settings.skybox = assets->Load<Material>("Assets/MyGame/Prefabs/Game/Skybox_City_White.mat");
    auto& sun = scene.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({58, -35, 0});
    auto& light = sun.AddComponent<Light>();
    light.intensity = 0.68f;
    light.shadows = LightShadows::kSoft;
    auto& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 3, -7});
    eye.transform().SetEulerAngles({14, 0, 0});
    eye.AddComponent<Camera>().farClipPlane = 500;

    Instantiate(scene, *assets->Load<Prefab>("Assets/MyGame/Prefabs/levels/005_v01.prefab"));
    auto coin = assets->Load<Prefab>("Assets/MyGame/Prefabs/Game/CollectableCoin.prefab");
    for (int i = 0; i < kCoins; ++i) {
      glm::vec3 at{(i % 3 - 1) * 1.2f, 0.6f, 2.0f + (i / 3) * 1.6f};  // three files up the course
      Instantiate(scene, *coin, nullptr, at);
      coins.push_back(at);
    }

    GameObject& root = scene.CreateObject("UIManager");
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    root.AddComponent<ui::Canvas>();
    scene.CreateObject("Effects").AddComponent<fx::Effects>();
    GameObject& view = scene.CreateObject("EffectsView", &root);
    auto& rect = view.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    view.AddComponent<fx::EffectsView>();
    for (int i = 0; i < 30; ++i) Frame();  // textures, shadow maps and caches warm
  }

  void Frame() {
    loop->Frame(1.0f / 60.0f);
    glFinish();
  }
  void BurstAll() {
    for (glm::vec3 at : coins) feedback::CoinPicked(scene, at);
  }
};

FxWorld& World() {
  static FxWorld* world = new FxWorld();  // left to the process end, with its window
  return *world;
}

double MeanFrameUs(FxWorld& w, bool burst) {
  if (burst) w.BurstAll();
  auto start = Clock::now();
  for (int i = 0; i < kBurstFrames; ++i) w.Frame();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBurstFrames;
}

// Plain and burst windows alternate, so drift on a shared machine hits both alike.
void BM_ThirtyCoinsBurstingVsPlainFrame(benchmark::State& state) {
  FxWorld& w = World();
  double plain = 0, burst = 0;
  int rounds = 0;
  for (auto _ : state) {
    plain += MeanFrameUs(w, false);
    burst += MeanFrameUs(w, true);
    ++rounds;
  }
  plain /= rounds;
  burst /= rounds;
  state.counters["plain_us"] = plain;
  state.counters["burst_us"] = burst;
  state.counters["extra_pct"] = 100.0 * (burst - plain) / plain;
  state.counters["particles"] = static_cast<double>(kCoins) * 14;
}
BENCHMARK(BM_ThirtyCoinsBurstingVsPlainFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
