#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/render/camera.h"
#include "engine/render/gl_overlay_pass.h"
#include "engine/render/gl_resources.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/shown_targets.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The first light registered for the scene is the one used and later ones are ignored. Without a
// light or settings the environment keeps its defaults.
gl::Environment EnvironmentOf(const Scene& scene) {
  gl::Environment env;
  for (Light* l : RenderRegistry::Global().lights.items())
    if (&l->scene() == &scene) {
      env.light = l;
      break;
    }
  if (const RenderSettings* s = RenderSettings::Find(scene)) {
    env.ambient = s->ambientColor;
    env.fog = s->fog;
    env.fogMode = s->fogMode;
    env.fogColor = s->fogColor;
    env.fogStart = s->fogStart;
    env.fogEnd = s->fogEnd;
    env.fogDensity = s->fogDensity;
    env.skybox = s->skybox.get();
  }
  return env;
}

// GL returns the bottom row first, so rows y and height - 1 - y are swapped. With 5 rows, 0 and 4
// then 1 and 3 change places and row 2 stays.
void FlipRows(Image& image) {
  size_t row = size_t(image.width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < image.height / 2; ++y) {
    uint8_t* a = &image.rgba[size_t(y) * row];
    uint8_t* b = &image.rgba[size_t(image.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

// Reads whatever framebuffer is bound, so the caller binds it first. An RGBA row is a multiple of
// 4 bytes, so a pack alignment of 4 adds no padding.
Image ReadBound(glm::ivec2 size) {
  Image image(size.x, size.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  FlipRows(image);
  return image;
}

// The scene's enabled cameras: render targets first, so screen cameras and the overlay can show
// what they drew this frame, then by depth.
std::vector<Camera*> CamerasOf(const Scene& scene) {
  std::vector<Camera*> cameras;
  for (Camera* c : RenderRegistry::Global().cameras.items())
    if (&c->scene() == &scene) cameras.push_back(c);
  // Stable, so cameras of the same kind and depth keep their registry order from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    return ta != tb ? ta : a->depth < b->depth;
  });
  return cameras;
}

}  // namespace

GlRenderer::GlRenderer(Window& window) : Renderer(true), window_(window) {
  // The passes and the resources create GL objects as they are built, so the context must be
  // current first.
  window_.MakeCurrent();
  Camera::SetScreenSize(window_.drawableSize());
  resources_ = std::make_unique<gl::Resources>();
  scenePass_ = std::make_unique<gl::ScenePass>(*resources_, window_.isGles());
  overlayPass_ = std::make_unique<gl::OverlayPass>(*resources_, window_.isGles());
}

GlRenderer::~GlRenderer() {
  window_.MakeCurrent();
  // The passes hold a reference to the resources, so they go first, while the context is still
  // current for their GL deletes.
  overlayPass_.reset();
  scenePass_.reset();
  resources_.reset();
}

void GlRenderer::Render() {
  if (!DrawsThisFrame()) return;
  stats_ = {};
  const glm::ivec2 screen = window_.drawableSize();
  Camera::SetScreenSize(screen);
  resources_->Purge();
  if (overlayBuilder_) overlayBuilder_(overlay_);

  bool screenDrawn = false;
  if (Scene* s = scene()) {
    std::vector<Camera*> cameras = CamerasOf(*s);
    if (!cameras.empty()) {
      gl::Environment env = EnvironmentOf(*s);
      env.look = LookOf(quality_);
      // What a target shows sits on the page itself, not under its veil.
      const QualityLook screenLook =
          overlayPass_->PageOverScreen(overlay_, screen) ? VeiledLookOf(quality_) : env.look;
      env.blobShadowTag = blobShadowTag_;
      env.covered = overlayPass_->CoveredPixels(overlay_, screen);
      scenePass_->Gather(*s, blobShadowTag_);
      const auto shown = ShownTargetSizes(overlay_);
      for (Camera* c : cameras) {
        if (c->targetTexture) {
          // A target no quad shows this frame is not looked at: its last picture can wait.
          auto it = shown.find(c->targetTexture->texture().get());
          if (it == shown.end()) continue;
          c->targetTexture->DrawAt(DrawnTargetSize(c->targetTexture->fullSize(), it->second));
        }
        gl::Environment camEnv = env;
        if (c->skybox) camEnv.skybox = c->skybox.get();
        if (!c->targetTexture) camEnv.look = screenLook;
        scenePass_->Draw(*c, camEnv, stats_);
        ++stats_.cameras;
        screenDrawn = screenDrawn || !c->targetTexture;
      }
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!screenDrawn) {
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  overlayPass_->Draw(overlay_, screen, LookOf(quality_).overlayMipmaps, stats_);
  DeliverCapture([&] { return ReadScreen(screen); });
  window_.Present();
  overlay_.Clear();
  ++frames_;
}

void GlRenderer::WarmUp() {
  Scene* s = scene();
  if (!s) return;
  Camera::SetScreenSize(window_.drawableSize());
  std::vector<Camera*> cameras = CamerasOf(*s);
  // A camera that draws into a texture and stays off until a page shows its picture (the trial
  // offer's) is warmed up too: a software driver builds its programs for each kind of target.
  for (Camera* c : s->FindObjectsOfType<Camera>(true))
    if (c->targetTexture && std::find(cameras.begin(), cameras.end(), c) == cameras.end())
      cameras.push_back(c);
  if (cameras.empty()) return;
  gl::Environment env = EnvironmentOf(*s);
  env.blobShadowTag = blobShadowTag_;
  scenePass_->GatherAll(*s, blobShadowTag_);
  FrameStats unused;
  // The current level and those below it, where the automatic one may step down in play (it never
  // steps up); the current one last, so its shadow map is the one left allocated.
  std::vector<RenderQuality> levels;
  for (RenderQuality q : {RenderQuality::kLow, RenderQuality::kMedium})
    if (q < quality_) levels.push_back(q);
  levels.push_back(quality_);
  for (RenderQuality q : levels) {
    env.look = LookOf(q);
    for (Camera* c : cameras) {
      gl::Environment camEnv = env;
      if (c->skybox) camEnv.skybox = c->skybox.get();
      scenePass_->WarmUp(*c, camEnv, unused);
    }
  }
  // The back buffer is drawn again before it is shown; nothing of this reaches the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  overlayPass_->WarmUp(window_.drawableSize());
  glFinish();
}

Image GlRenderer::ReadScreen(glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Image image = ReadBound(size);
  // What was presented is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Makes the target's framebuffer if there is none yet, and leaves the default framebuffer bound.
Image GlRenderer::ReadPixels(const std::shared_ptr<RenderTexture>& target) {
  const gl::GpuTarget& t = resources_->Target(target);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  Image image = ReadBound({t.width, t.height});
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

// The name stays owned by the resources, so the caller must not delete it; a null texture gives
// the shared white one.
unsigned GlRenderer::GlTextureName(const std::shared_ptr<const Texture>& texture) {
  return resources_->Texture(texture);
}

}  // namespace engine
