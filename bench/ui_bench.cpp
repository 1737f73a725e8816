#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/ui_batch.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A screenful of interface as the game's pages make it: panels of icons and buttons, a
// scrolling grid, and twenty labels. Painted as a window paints it, quads and laid-out text into
// the overlay batch, unless `headless`.
struct UiBenchScene {
  explicit UiBenchScene(int elements, bool headless = false) : painter(batch, !headless) {
    scene.SetService<Input>(&input);
    scene.SetService<UiPainter>(&painter);
    scene.SetService<ScreenSize>(&screen);
    GameObject& root = scene.CreateObject("UIManager");
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    canvas = &root.AddComponent<Canvas>();

    auto add = [&](const std::string& name, GameObject& parent, glm::vec2 min, glm::vec2 max, glm::vec2 pos,
                   glm::vec2 size) -> GameObject& {
      GameObject& o = scene.CreateObject(name, &parent);
      auto& rt = o.AddComponent<RectTransform>();
      rt.SetAnchors(min, max);
      rt.SetAnchoredPosition(pos);
      rt.SetSizeDelta(size);
      return o;
    };
    GameObject& page = add("page", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject& view = add("ScrollView", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {900, 900});
    GameObject& viewport = add("Viewport", view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    viewport.AddComponent<ui::Image>();
    viewport.AddComponent<Mask>();
    GameObject& content = add("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 3000});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(content.GetComponent<RectTransform>());
    scroll.SetViewport(viewport.GetComponent<RectTransform>());

    int made = 4;
    for (int i = 0; made < elements; ++i) {
      bool inGrid = i % 3 == 0;
      GameObject& parent = inGrid ? content : page;
      glm::vec2 pos{static_cast<float>((i * 97) % 800) - 400.0f,
                    static_cast<float>((i * 131) % 1600) - 800.0f};
      GameObject& cell = add("cell" + std::to_string(i), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {160, 120});
      cell.AddComponent<ui::Image>().SetColor({0.3f, 0.6f, 0.9f, 1.0f});
      if (i % 2 == 0) cell.AddComponent<Button>();
      ++made;
      if (i < 20) {
        GameObject& label = add("Text", cell, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto& text = label.AddComponent<Text>();
        text.SetText(i % 2 ? "Lv." + std::to_string(i) : "视频获得(" + std::to_string(i) + "/3)");
        text.SetFontSize(36);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);
        texts.push_back(&text);
        ++made;
      }
    }
    scene.RunUpdate();
    scene.RunLateUpdate();
  }

  /// What the renderer does with the batch once it has drawn it.
  void EndFrame() { batch.Clear(); }

  Input input;
  UiBatch batch;
  OverlayPainter painter;
  ScreenSize screen{{1080, 1920}};
  Scene scene;
  Canvas* canvas = nullptr;
  std::vector<Text*> texts;
};

// Per frame with nothing pressed: input routing (nothing to route), the draw pass (widget
// steps, layout, hit targets, quads) and a few hit tests from game code.
void BM_UiFrame(benchmark::State& state) {
  UiBenchScene ui(static_cast<int>(state.range(0)), state.range(1) != 0);
  float y = 0;
  for (auto _ : state) {
    ui.input.BeginFrame();
    ui.input.PointerMove({540, 400 + y});
    y = y > 1000 ? 0 : y + 7;
    ui.canvas->ProcessInput(ui.input);
    ui.canvas->Render(1.0f / 60);
    for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(ui.input.IsOverUi({100.0f + 200 * i, 900}));
    state.counters["quads"] = static_cast<double>(ui.batch.quads().size());
    ui.EndFrame();
  }
  state.counters["elements"] = static_cast<double>(ui.scene.objectCount());
}
// Second argument 1: headless, where the painter keeps no quads (what a window does not get away with).
BENCHMARK(BM_UiFrame)->Args({300, 0})->Args({1000, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

// The same while a finger is down and dragging: routing then lays the tree out afresh too.
void BM_UiFrameWhilePressed(benchmark::State& state) {
  UiBenchScene ui(static_cast<int>(state.range(0)));
  ui.input.BeginFrame();
  ui.input.ButtonDown(0, {540, 700});
  ui.canvas->ProcessInput(ui.input);
  float y = 0;
  for (auto _ : state) {
    ui.input.BeginFrame();
    ui.input.PointerMove({540, 700 + y});
    y = y > 300 ? 0 : y + 3;
    ui.canvas->ProcessInput(ui.input);
    ui.canvas->Render(1.0f / 60);
    ui.EndFrame();
  }
}
BENCHMARK(BM_UiFrameWhilePressed)->Arg(300)->Unit(benchmark::kMicrosecond);

// A count-up: one label changes every frame and is drawn again.
void BM_UiFrameWithChangingText(benchmark::State& state) {
  UiBenchScene ui(300);
  int value = 0;
  for (auto _ : state) {
    ui.texts[1]->SetText(std::to_string(1000 + value++));
    ui.canvas->Render(1.0f / 60);
    ui.EndFrame();
  }
}
BENCHMARK(BM_UiFrameWithChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace
