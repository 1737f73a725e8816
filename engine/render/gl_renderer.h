#pragma once
// The OpenGL renderer: every enabled camera of the scene (render targets first, then by depth),
// then the overlay, then the swap. Needs the window's context current on this thread.
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace engine {

namespace gl {
class Resources;
class ScenePass;
class OverlayPass;
}  // namespace gl

class GlRenderer : public Renderer {
 public:
  /// Throws std::runtime_error when a shader does not build on this GL.
  explicit GlRenderer(Window& window);
  ~GlRenderer() override;

  void Render() override;
  void WarmUp() override;
  glm::ivec2 screenSize() const override { return window_.drawableSize(); }
  bool headless() const override { return false; }

  /// Colour pixels of a render target as its camera last drew them, rows from the top.
  Image ReadPixels(const std::shared_ptr<RenderTexture>& target);
  /// The GL name of a texture, uploading it first if needed (for code that draws with GL itself).
  unsigned GlTextureName(const std::shared_ptr<const Texture>& texture);

 private:
  Image ReadScreen(glm::ivec2 size);

  Window& window_;
  std::unique_ptr<gl::Resources> resources_;
  std::unique_ptr<gl::ScenePass> scenePass_;
  std::unique_ptr<gl::OverlayPass> overlayPass_;
};

}  // namespace engine
