#pragma once
// A headless interface scene for tests: the real canvas, input and frame loop, with a painter
// that records what it is asked to draw.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/sdl_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui::testing {

class RecordingPainter : public UiPainter {
 public:
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool destroyed = false;
  };

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override {
    uint32_t id = static_cast<uint32_t>(textures.size()) + 1;
    textures[id] = {width, height,
                    std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)};
    return {id, width, height};
  }
  void DestroyTexture(TextureHandle t) override { textures.at(t.id).destroyed = true; }
  void DrawQuad(const UiQuad& q) override { quads.push_back(q); }

  /// The colour of the pixel at column x, row y (from the top).
  glm::ivec4 Pixel(uint32_t id, int x, int y) const {
    const Texture& t = textures.at(id);
    const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int liveTextures() const {
    int n = 0;
    for (auto& [id, t] : textures) n += t.destroyed ? 0 : 1;
    return n;
  }

  std::map<uint32_t, Texture> textures;
  std::vector<UiQuad> quads;
};

/// The game's canvas: 1080 × 1920 reference, match 0.5, on a window of `size` pixels.
class UiScene {
 public:
  explicit UiScene(glm::vec2 size = {1080.0f, 1920.0f}) : platform(input), loop(scene, {&platform}) {
    screen.pixels = size;
    scene.SetService<Input>(&input);
    scene.SetService<UiPainter>(&painter);
    scene.SetService<ScreenSize>(&screen);
    GameObject& root = scene.CreateObject("UIManager");
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;
    canvas = &root.AddComponent<Canvas>();
    platform.SetFeed([this](Input& in) {
      for (auto& f : feed_) f(in);
      feed_.clear();
    });
  }

  GameObject& root() { return canvas->gameObject(); }

  /// A child with a rect: anchors, pivot, position and size in canvas units.
  GameObject& Add(const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = scene.CreateObject(name, parent ? parent : &root());
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(anchoredPosition);
    rt.SetSizeDelta(sizeDelta);
    return o;
  }
  /// A centre-anchored box of `size` at `position` (pivot offset from the parent's centre).
  GameObject& Box(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    return Add(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }
  Image& Picture(GameObject& o, glm::vec4 color, bool raycast = true) {
    auto& image = o.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
  }

  /// Runs one frame; `feed` runs right after the input's edges are cleared.
  void Frame(std::function<void(Input&)> feed = {}) {
    if (feed) feed_.push_back(std::move(feed));
    painter.quads.clear();
    loop.Frame(1.0f / 60.0f);
  }
  void Down(glm::vec2 p) {
    Frame([p](Input& in) { in.ButtonDown(0, p); });
  }
  void Move(glm::vec2 p) {
    Frame([p](Input& in) { in.PointerMove(p); });
  }
  void Up(glm::vec2 p) {
    Frame([p](Input& in) { in.ButtonUp(0, p); });
  }
  void Tap(glm::vec2 p) {
    Frame([p](Input& in) {
      in.ButtonDown(0, p);
      in.ButtonUp(0, p);
    });
  }
  /// Down at `from`, `steps` moves to `to`, up there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
    Down(from);
    for (int i = 1; i <= steps; ++i)
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }

  // Destroyed in reverse order: the scene goes before the services it uses.
  Input input;
  RecordingPainter painter;
  ScreenSize screen;
  Scene scene;
  HeadlessPlatform platform;
  FrameLoop loop;
  Canvas* canvas = nullptr;

 private:
  std::vector<std::function<void(Input&)>> feed_;
};

}  // namespace engine::ui::testing
