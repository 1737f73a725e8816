#pragma once
// What the game and the app see of a renderer, whichever backend draws: the scene it draws, the
// 2D overlay, the frame's figures and screenshots. GlRenderer draws with OpenGL; HeadlessRenderer
// draws nothing.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/image.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/render_quality.h"
#include "engine/render/ui_batch.h"
#include "engine/runtime/systems.h"

namespace engine {

class Scene;

/// Figures of the last rendered frame.
struct FrameStats {
  int drawCalls = 0;  // every draw of the frame: shadows, sky, scene, overlay
  int shadowDrawCalls = 0;
  int overlayDrawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int visibleRenderers = 0;  // summed over cameras, after culling
  int batches = 0;           // instanced scene draws, summed over cameras
};

class Renderer : public RenderSystem {
 public:
  explicit Renderer(bool drawsPixels) : painter_(overlay_, drawsPixels) {}

  /// The scene drawn; by default the active one.
  void SetScene(Scene* scene) { scene_ = scene; }
  Scene* scene() const;

  /// Quads of the frame being built, drawn over every camera's picture and emptied by Render().
  UiBatch& overlay() { return overlay_; }
  /// Called at the start of every drawn frame to fill the overlay; the headless renderer never
  /// calls it, so a UI that draws through it costs nothing without a screen.
  void SetOverlayBuilder(std::function<void(UiBatch&)> builder) { overlayBuilder_ = std::move(builder); }
  /// The same overlay as the UI canvas's painter; a render target shows through Wrap(texture).
  OverlayPainter& painter() { return painter_; }

  /// How much each frame may spend on the look; medium until told otherwise.
  void SetQuality(RenderQuality quality) { quality_ = quality; }
  RenderQuality quality() const { return quality_; }
  /// Objects with this tag (or whose parent has it) get a blob shadow where there is no shadow map.
  void SetBlobShadowTag(std::string tag) { blobShadowTag_ = std::move(tag); }

  /// Draws everything the scene can show once, off screen, at the current quality and each one
  /// below it, so the driver builds its shaders now rather than on the frame that first needs
  /// them; a headless renderer has nothing to build.
  virtual void WarmUp() {}

  /// Asked as each frame is about to be drawn; false skips the drawing and leaves the last
  /// frame on screen (a frame with a capture pending is drawn all the same). Unset, every frame
  /// is drawn.
  void SetDrawGate(std::function<bool()> gate) { drawGate_ = std::move(gate); }

  /// Figures of the last frame drawn.
  const FrameStats& stats() const { return stats_; }
  /// Frames drawn, skipped ones not counted.
  long long framesRendered() const { return frames_; }

  /// Size of the screen in pixels (the window's drawable, or the size a headless run pretends).
  virtual glm::ivec2 screenSize() const = 0;
  virtual bool headless() const = 0;

  /// The next rendered frame is read back and handed over, just before it is presented; a
  /// headless renderer hands over an empty image.
  void RequestCapture(std::function<void(Image frame)> onFrame) { capture_ = std::move(onFrame); }
  /// The next rendered frame is saved as PNG; `done` gets an empty text or the reason it failed.
  void RequestScreenshot(std::string path, std::function<void(const std::string& error)> done = {});

 protected:
  /// Hands the frame to a pending capture; `read` is called only when one is pending.
  void DeliverCapture(const std::function<Image()>& read);
  /// Whether this frame is drawn, by the gate; a skipped frame drops the overlay built for it.
  bool DrawsThisFrame();

  Scene* scene_ = nullptr;
  UiBatch overlay_;
  OverlayPainter painter_;
  std::function<void(UiBatch&)> overlayBuilder_;
  FrameStats stats_;
  long long frames_ = 0;
  RenderQuality quality_ = RenderQuality::kMedium;
  std::string blobShadowTag_;

 private:
  std::function<void(Image)> capture_;
  std::function<bool()> drawGate_;
};

}  // namespace engine
