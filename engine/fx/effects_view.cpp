#include "engine/fx/effects_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/fx/effects.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace engine::fx {
namespace {

constexpr int kDotPixels = 32;

// Where a world point shows in the view's own units, and how many units one world unit spans
// there; nothing when the point is behind the camera.
struct Projection {
  const Camera& camera;
  glm::vec2 origin;     // the view's bottom-left corner, in its units
  float unitsPerPixel;  // view units per pixel of the camera's picture
  float focalPixels;    // pixels one world unit spans at distance 1

  bool Place(glm::vec3 world, glm::vec2& at, float& unitsPerWorld) const {
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    if (screen.z <= camera.nearClipPlane) return false;
    at = origin + glm::vec2(screen) * unitsPerPixel;
    unitsPerWorld = focalPixels / screen.z * unitsPerPixel;
    return true;
  }
};

void AddTurned(ui::UiMesh& mesh, glm::vec2 center, glm::vec2 half, float angle, glm::vec4 color,
               ui::TextureHandle texture) {
  glm::vec2 ax(std::cos(angle), std::sin(angle));
  glm::vec2 ay(-ax.y, ax.x);
  glm::vec2 x = ax * half.x, y = ay * half.y;
  mesh.quads.push_back({{center - x - y, center + x - y, center + x + y, center - x + y},
                        {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                        color,
                        texture});
}

// The text with a dark rim `r` pixels wide around it, drawn into the texture once so that a label
// costs one quad: readable on the bright sky and the pale ground alike.
ui::RenderedText Outlined(const ui::RenderedText& text, int r) {
  if (text.width <= 0 || text.height <= 0 || r <= 0) return text;
  ui::RenderedText out;
  out.width = text.width + 2 * r;
  out.height = text.height + 2 * r;
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  auto alphaAt = [&](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= text.width || y >= text.height) return 0.0f;
    return text.rgba[(static_cast<std::size_t>(y) * text.width + x) * 4 + 3] / 255.0f;
  };
  const glm::vec3 rim{0.32f, 0.16f, 0.02f};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sx = x - r, sy = y - r;
      float edge = 0.0f;
      for (int dy = -r; dy <= r && edge < 1.0f; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (dx * dx + dy * dy <= r * r) edge = std::max(edge, alphaAt(sx + dx, sy + dy));
      float a = alphaAt(sx, sy);
      const uint8_t* src =
          a > 0.0f ? &text.rgba[(static_cast<std::size_t>(sy) * text.width + sx) * 4] : nullptr;
      float outA = a + edge * (1.0f - a);
      uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
      if (outA <= 0.0f) continue;
      for (int c = 0; c < 3; ++c) {
        float textC = src ? src[c] / 255.0f : 0.0f;
        float v = (textC * a + rim[c] * edge * (1.0f - a)) / outA;
        p[c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
      p[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
    }
  return out;
}

}  // namespace

void EffectsView::OnDestroy() { Forget(painter_); }

void EffectsView::Forget(ui::UiPainter* painter) {
  if (painter && painter->serial() == painterSerial_) {
    if (dot_) painter->DestroyTexture(dot_);
    for (auto& [text, handle] : labels_)
      if (handle) painter->DestroyTexture(handle);
  }
  dot_ = {};
  labels_.clear();
  painter_ = nullptr;
}

ui::TextureHandle EffectsView::DotTexture(ui::UiPainter& painter) {
  if (dot_) return dot_;
  // A white disc with a soft rim; the particle's colour tints it.
  std::vector<uint8_t> rgba(kDotPixels * kDotPixels * 4);
  float c = (kDotPixels - 1) * 0.5f;
  for (int y = 0; y < kDotPixels; ++y)
    for (int x = 0; x < kDotPixels; ++x) {
      float d = std::hypot(x - c, y - c) / c;
      float a = std::clamp((1.0f - d) / 0.35f, 0.0f, 1.0f);
      uint8_t* p = &rgba[(y * kDotPixels + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  dot_ = painter.CreateTexture(kDotPixels, kDotPixels, rgba.data());
  return dot_;
}

ui::TextureHandle EffectsView::TextTexture(ui::UiPainter& painter, const std::string& text) {
  auto found = labels_.find(text);
  if (found != labels_.end()) return found->second;
  ui::TextureHandle handle;
  if (auto font = ui::Font::Default()) {
    ui::TextLayoutSettings settings;
    settings.pixelSize = kTextPixels;
    settings.style = ui::FontStyle::Bold;
    ui::TextLayout layout = ui::LayOutText(*font, {ui::TextRun{text, glm::vec4(1.0f)}}, settings);
    ui::RenderedText pixels = Outlined(ui::RenderText(*font, layout), kTextPixels / 14);
    if (pixels.width > 0 && pixels.height > 0)
      handle = painter.CreateTexture(pixels.width, pixels.height, pixels.rgba.data());
  }
  labels_.emplace(text, handle);  // a failed text is not tried again every frame
  return handle;
}

void EffectsView::Populate(ui::UiMesh& mesh, const ui::Rect& rect, const ui::DrawContext& context) {
  ui::UiPainter& painter = context.painter;
  if (painter.drawsNothing()) return;
  if (painter.serial() != painterSerial_) {
    Forget(painter_);
    painter_ = &painter;
    painterSerial_ = painter.serial();
  }
  const Effects* effects = scene().service<Effects>();
  const Camera* camera = Camera::Main(scene());
  if (!effects || effects->idle() || !camera) return;

  // The camera's picture is mapped onto the view's rect, so the two need not agree on pixels.
  glm::ivec4 pixels = camera->pixelRect();
  float viewPixels = static_cast<float>(std::max(1, pixels.w));
  float focal = viewPixels * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  Projection project{*camera, rect.min - glm::vec2(pixels.x, pixels.y) * (rect.height() / viewPixels),
                     rect.height() / viewPixels, focal};

  ui::TextureHandle dot = DotTexture(painter);
  for (const Particle& p : effects->particles().particles()) {
    glm::vec2 at;
    float scale;
    if (!project.Place(p.position, at, scale)) continue;
    float t = p.progress();
    glm::vec4 color = p.color;
    color.w *= t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    float half = 0.5f * p.size * scale;
    if (p.shape == ParticleShape::kPaper)
      // A paper strip seen turning: its width swings with the spin.
      AddTurned(mesh, at, {half * std::max(0.25f, std::abs(std::cos(p.angle * 1.7f))), half * 0.55f}, p.angle,
                color, {});
    else
      AddTurned(mesh, at, {half, half}, 0.0f, color, dot);
  }
  for (const FloatText& text : effects->texts().texts()) {
    ui::TextureHandle texture = TextTexture(painter, text.text);
    if (!texture) continue;
    glm::vec2 at;
    float scale;
    if (!project.Place(text.position(), at, scale)) continue;
    float h = 0.5f * text.height * scale * text.scale();
    float w = h * static_cast<float>(texture.width) / static_cast<float>(std::max(1, texture.height));
    float alpha = text.alpha();
    AddTurned(mesh, at, {w, h}, 0.0f, {text.color.x, text.color.y, text.color.z, text.color.w * alpha},
              texture);
  }
  if (glm::vec4 tint = effects->flash(); tint.w > 0.0f) mesh.AddRect(rect, {0, 0}, {1, 1}, tint, {});
}

}  // namespace engine::fx
