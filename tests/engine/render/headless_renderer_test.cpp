/*
 * Drives one frame of the loop through a renderer that draws nothing, and checks that the overlay
 * is not built, queued quads are discarded and a screenshot request ends in an error.
 */
#include "engine/render/headless_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
namespace {

TEST(HeadlessRendererTest, RunsFramesWithoutPixelsOrOverlayWork) {
  Scene scene;
  HeadlessRenderer renderer({720, 1280});
  FrameLoop loop(scene, {.renderer = &renderer});
  bool built = false;
  renderer.SetOverlayBuilder([&](UiBatch&) { built = true; });
  // Queued by hand, since the builder is not expected to run; the frame must still empty the
  // batch, or quads would pile up.
  renderer.overlay().AddRect({0, 0, 10, 10}, glm::vec4(1));
  std::string error;
  renderer.RequestScreenshot("/nonexistent/never.png", [&](const std::string& e) { error = e; });
  loop.Frame(1.0f / 60);
  EXPECT_FALSE(built);
  EXPECT_TRUE(renderer.overlay().empty());
  EXPECT_NE(error, "");
  EXPECT_EQ(renderer.framesRendered(), 1);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_EQ(renderer.screenSize(), glm::ivec2(720, 1280));
  // Cameras project against the pretended screen, so hit tests work headless.
  Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
  EXPECT_EQ(camera.pixelRect(), glm::ivec4(0, 0, 720, 1280));
}

}  // namespace
}  // namespace engine
