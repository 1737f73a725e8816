// Pictures from the real GL path, drawn into an offscreen window and read back. ctest runs this
// binary with SDL_VIDEODRIVER=offscreen; without a GL context these tests fail, they never skip.
#include "engine/render/gl_renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr glm::vec3 kLightEuler{50, 30, 0};
constexpr glm::vec3 kAmbient{0.3f, 0.3f, 0.3f};
constexpr glm::vec4 kGround{0.8f, 0.8f, 0.8f, 1};
constexpr glm::vec4 kSkyTop{0.1f, 0.3f, 0.9f, 1}, kSkyHorizon{0.9f, 0.9f, 0.9f, 1};

glm::ivec4 ToBytes(glm::vec4 c) { return glm::ivec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

/// Within a couple of steps of 255, which is what float rounding in shaders leaves.
::testing::AssertionResult Near(glm::u8vec4 got, glm::vec4 want, int tolerance = 3) {
  glm::ivec4 g(got), w = ToBytes(want);
  for (int i = 0; i < 3; ++i)
    if (std::abs(g[i] - w[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << g.x << ", " << g.y << ", " << g.z << "), want ("
                                           << w.x << ", " << w.y << ", " << w.z << ")";
  return ::testing::AssertionSuccess();
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Open({}); }

  void Open(WindowConfig config) {
    renderer.reset();
    window.reset();
    config.width = 270;
    config.height = 480;
    window = Window::Open(config);  // throws, and so fails the test, when GL cannot start
    renderer = std::make_unique<GlRenderer>(*window);
    renderer->SetScene(&scene);
  }

  Image Frame() {
    Image frame;
    renderer->RequestCapture([&](Image f) { frame = std::move(f); });
    renderer->Render();
    EXPECT_FALSE(frame.empty());
    return frame;
  }

  /// A pixel by screen position (origin bottom left), as the camera projects world points.
  static glm::u8vec4 At(const Image& image, glm::vec2 screen) {
    int x = int(screen.x), y = image.height - 1 - int(screen.y);
    EXPECT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height)
        << "off screen: " << screen.x << ", " << screen.y;
    return image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
  }

  GameObject& Primitive(const char* name, PrimitiveDesc desc, glm::vec3 position, std::shared_ptr<Material> m,
                        GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.AddComponent<MeshFilter>().SetPrimitive(desc);
    o.AddComponent<MeshRenderer>().SetMaterial(std::move(m));
    return o;
  }

  static PrimitiveDesc Box(glm::vec3 size) {
    PrimitiveDesc d;
    d.size = size;
    return d;
  }

  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, const char* name = "camera") {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }

  /// Ground, a box throwing a shadow, a sky gradient and a sun.
  Camera& LitScene(LightShadows shadows = LightShadows::kSoft) {
    auto& settings = scene.CreateObject("settings").AddComponent<RenderSettings>();
    settings.ambientColor = kAmbient;
    SkyboxLook sky;
    sky.top = kSkyTop;
    sky.horizon = kSkyHorizon;
    settings.skybox = Material::Skybox(sky);
    GameObject& sun = scene.CreateObject("sun");
    sun.transform().SetEulerAngles(kLightEuler);
    Light& light = sun.AddComponent<Light>();
    light.color = glm::vec3(1.0f);
    light.shadows = shadows;
    PrimitiveDesc plane;
    plane.shape = PrimitiveShape::kPlane;
    plane.size = {30, 0, 30};
    Primitive("ground", plane, {0, 0, 0}, Material::Lit(kGround));
    Primitive("box", Box({2, 2, 2}), {0, 1, 0}, Material::Lit({0.9f, 0.2f, 0.2f, 1}));
    return MakeCamera({0, 6, -10}, {25, 0, 0});
  }

  Scene scene;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendererTest, LitSceneShowsSkyLitGroundShadowAndOverlay) {
  Camera& camera = LitScene();
  renderer->overlay().AddRect({20, 400, 40, 30}, {0.0f, 1.0f, 0.5f, 1.0f});
  // The real screenshot path: PNG written by SDL2_image, read back from disk.
  std::string path = (std::filesystem::temp_directory_path() / "rollchain_render_test.png").string();
  std::string error = "not called";
  renderer->RequestScreenshot(path, [&](const std::string& e) { error = e; });
  renderer->Render();
  ASSERT_EQ(error, "");
  Image image = Image::LoadPng(path);
  std::remove(path.c_str());
  ASSERT_EQ(image.width, 270);
  ASSERT_EQ(image.height, 480);

  // Sky: the gradient at the direction seen through the top row.
  glm::vec2 top{135, 478};
  float h = camera.ScreenPointToRay(top).direction.y;
  ASSERT_GT(h, 0.0f);
  EXPECT_TRUE(Near(At(image, top), glm::mix(kSkyHorizon, kSkyTop, h)));

  // Lit ground: ambient plus the sun at its angle.
  float ndl = glm::dot(glm::vec3(0, 1, 0), -scene.Find("sun")->GetComponent<Light>()->direction());
  glm::vec4 lit = kGround * glm::vec4(kAmbient + glm::vec3(ndl), 1.0f);
  EXPECT_TRUE(Near(At(image, camera.WorldToScreenPoint({-2, 0, -4})), lit));

  // Behind the box, away from the sun: ambient only.
  glm::vec4 shadowed = kGround * glm::vec4(kAmbient, 1.0f);
  EXPECT_TRUE(Near(At(image, camera.WorldToScreenPoint({1.5f, 0, 1.6f})), shadowed));

  // The overlay quad, drawn over everything.
  EXPECT_TRUE(Near(At(image, {40, 415}), {0.0f, 1.0f, 0.5f, 1.0f}, 1));
  EXPECT_TRUE(renderer->overlay().empty());
}

TEST_F(GlRendererTest, OpenGlEsContextDrawsTheSamePicture) {
  LitScene();
  Image core = Frame();
  Open({.glesOnly = true});
  ASSERT_TRUE(window->isGles());
  Image gles = Frame();
  ASSERT_EQ(core.rgba.size(), gles.rgba.size());
  int worst = 0;
  for (size_t i = 0; i < core.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(core.rgba[i]) - int(gles.rgba[i])));
  EXPECT_LE(worst, 2);
}

TEST_F(GlRendererTest, HardShadowsAreAsDarkAndTurnOffWithTheLight) {
  Camera& camera = LitScene(LightShadows::kHard);
  glm::vec2 inShadow = glm::vec2(camera.WorldToScreenPoint({1.5f, 0, 1.6f}));
  EXPECT_TRUE(Near(At(Frame(), inShadow), kGround * glm::vec4(kAmbient, 1.0f)));
  scene.Find("sun")->GetComponent<Light>()->shadows = LightShadows::kNone;
  float ndl = glm::dot(glm::vec3(0, 1, 0), -scene.Find("sun")->GetComponent<Light>()->direction());
  EXPECT_TRUE(Near(At(Frame(), inShadow), kGround * glm::vec4(kAmbient + glm::vec3(ndl), 1.0f)));
}

TEST_F(GlRendererTest, EachQualityShadesTheGroundAndLowPutsABlobUnderTheTaggedObject) {
  Camera& camera = LitScene();
  PrimitiveDesc ball;
  ball.shape = PrimitiveShape::kSphere;
  GameObject& player = scene.CreateObject("player");
  player.SetTag("Player");
  player.transform().SetPosition({-3, 0.5f, -2});
  Primitive("model", ball, {0, 0, 0}, Material::Lit({1, 1, 1, 1}), &player);
  renderer->SetBlobShadowTag("Player");
  float ndl = glm::dot(glm::vec3(0, 1, 0), -scene.Find("sun")->GetComponent<Light>()->direction());
  const glm::vec4 lit = kGround * glm::vec4(kAmbient + glm::vec3(ndl), 1.0f);
  const glm::vec4 shaded = kGround * glm::vec4(kAmbient, 1.0f);
  glm::vec2 behindBox = glm::vec2(camera.WorldToScreenPoint({1.5f, 0, 1.6f}));
  // Just in front of the ball, as the camera sees it: under it, but out of its sun shadow.
  glm::vec2 underBall = glm::vec2(camera.WorldToScreenPoint({-3, 0, -2.45f}));

  for (RenderQuality q : {RenderQuality::kHigh, RenderQuality::kMedium}) {
    renderer->SetQuality(q);
    Image image = Frame();
    EXPECT_TRUE(Near(At(image, behindBox), shaded)) << NameOf(q);
    EXPECT_TRUE(Near(At(image, underBall), lit)) << NameOf(q);
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0) << NameOf(q);
  }

  renderer->SetQuality(RenderQuality::kLow);
  Image low = Frame();
  EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
  EXPECT_TRUE(Near(At(low, behindBox), lit)) << "no shadow map at low";
  glm::u8vec4 blob = At(low, underBall);
  EXPECT_LT(int(blob.y), ToBytes(lit).y - 20) << "the blob darkens the ground under the ball";
  // Far above the ground the blob is gone.
  player.transform().SetPosition({-3, 8, -2});
  EXPECT_TRUE(Near(At(Frame(), underBall), lit));
}

TEST_F(GlRendererTest, AroundAPageTheSceneIsDrawnWithoutItsShadowMapBelowHigh) {
  Camera& camera = LitScene();
  GameObject& player = scene.CreateObject("player");
  player.SetTag("Player");
  player.transform().SetPosition({-3, 0.5f, -2});
  PrimitiveDesc ball;
  ball.shape = PrimitiveShape::kSphere;
  Primitive("model", ball, {0, 0, 0}, Material::Lit({1, 1, 1, 1}), &player);
  renderer->SetBlobShadowTag("Player");
  auto frameUnderPage = [&] {
    renderer->overlay().AddRect({0, 0, 270, 480}, {0, 0, 0, 0.72f});
    renderer->overlay().AddRect({60, 300, 150, 150}, {0.2f, 0.3f, 0.5f, 1});
    return Frame();
  };
  const glm::vec2 behindBox = glm::vec2(camera.WorldToScreenPoint({1.5f, 0, 1.6f}));
  const glm::vec2 beyondBox = glm::vec2(camera.WorldToScreenPoint({-1.5f, 0, 1.6f}));
  ASSERT_LT(std::max(behindBox.y, beyondBox.y), 300.0f) << "both seen below the panel";

  renderer->SetQuality(RenderQuality::kMedium);
  Frame();
  EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
  Image veiled = frameUnderPage();
  EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
  // Dimmed alike: no shadow behind the box any more.
  EXPECT_TRUE(Near(At(veiled, behindBox), glm::vec4(At(veiled, beyondBox)) / 255.0f, 1));

  // A target shown on the panel keeps its own look: it is not under the veil.
  Camera& studio = MakeCamera({0, 6, -10}, {25, 0, 0}, "studio");
  studio.targetTexture = RenderTexture::Create(64, 64);
  renderer->overlay().AddRect({0, 0, 270, 480}, {0, 0, 0, 0.72f});
  renderer->overlay().AddRect({60, 300, 150, 150}, {0.2f, 0.3f, 0.5f, 1});
  renderer->overlay().AddRect({70, 310, 64, 64}, glm::vec4(1), studio.targetTexture->texture());
  Frame();
  EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
  studio.gameObject().SetActive(false);

  renderer->SetQuality(RenderQuality::kHigh);
  Image high = frameUnderPage();
  EXPECT_GT(renderer->stats().shadowDrawCalls, 0) << "high keeps the look as authored";
  EXPECT_LT(int(At(high, behindBox).y), int(At(high, beyondBox).y));
}

TEST_F(GlRendererTest, InvisibleOverlayQuadsAreLeftOutAndTheOthersKeepTheirPlace) {
  Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  camera.backgroundColor = {0, 0, 0, 1};
  auto texture = std::make_shared<Texture>(Image(2, 2, {0, 0, 255, 255}), TextureOptions{});
  UiBatch& overlay = renderer->overlay();
  overlay.AddRect({10, 10, 40, 40}, {1, 0, 0, 1});
  overlay.AddRect({0, 0, 270, 480}, {1, 1, 1, 0});  // a hit target over the whole screen
  overlay.AddRect({100, 10, 40, 40}, {1, 1, 1, 1}, texture);
  overlay.AddRect({200, 10, 40, 40}, {0, 1, 0, 1});
  Image image = Frame();
  EXPECT_TRUE(Near(At(image, {30, 30}), {1, 0, 0, 1}, 1));
  EXPECT_TRUE(Near(At(image, {120, 30}), {0, 0, 1, 1}, 1));
  EXPECT_TRUE(Near(At(image, {220, 30}), {0, 1, 0, 1}, 1));
  EXPECT_TRUE(Near(At(image, {135, 300}), {0, 0, 0, 1}, 1));
  // One run: the one-colour image goes out as a plain quad, and no left-out quad splits the run.
  EXPECT_EQ(renderer->stats().overlayDrawCalls, 1);
}

TEST_F(GlRendererTest, WarmUpDrawsNothingThatReachesTheNextFrame) {
  LitScene();
  // Turned on later in play, so only the warm-up can have drawn it before.
  GameObject& ray = Primitive("ray", Box({1, 3, 1}), {-3, 1.5f, 0}, Material::Unlit({0.3f, 1, 0.7f, 0.5f}));
  ray.SetActive(false);
  Image before = Frame();
  renderer->SetQuality(RenderQuality::kMedium);
  renderer->WarmUp();
  Image after = Frame();
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  EXPECT_TRUE(before.rgba == after.rgba);
}

TEST_F(GlRendererTest, WarmUpDrawsThroughATargetCameraThatIsOffIntoItsOwnTarget) {
  LitScene();
  // The trial offer's studio: off until its page opens, and then drawing into a texture.
  Camera& studio = MakeCamera({100, 0.8f, 0}, {0, 0, 0}, "TrialSphereCamera");
  studio.clearFlags = CameraClear::kColor;
  studio.backgroundColor = {0, 0, 1, 1};
  studio.targetTexture = RenderTexture::Create(64, 64);
  studio.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(renderer->stats().cameras, 1);
  renderer->WarmUp();
  // Its corner, bottom left (the last row read back), is the studio's own clear colour.
  Image target = renderer->ReadPixels(studio.targetTexture);
  EXPECT_TRUE(Near(target.At(0, target.height - 1), {0, 0, 1, 1}, 1));
}

TEST_F(GlRendererTest, RenderTextureHoldsItsCameraPictureAndShowsUprightOnAQuad) {
  // The studio: an unlit red box with a green one above it, far from the main scene.
  Primitive("red", Box({1, 1, 1}), {100, 0, 5}, Material::Unlit({1, 0, 0, 1}));
  Primitive("green", Box({1, 1, 1}), {100, 1.6f, 5}, Material::Unlit({0, 1, 0, 1}));
  Camera& studio = MakeCamera({100, 0.8f, 0}, {0, 0, 0}, "TrialSphereCamera");
  studio.clearFlags = CameraClear::kColor;
  studio.backgroundColor = {0, 0, 1, 1};
  studio.targetTexture = RenderTexture::Create(64, 64);
  Camera& main = MakeCamera({0, 0, -10}, {0, 0, 0});
  main.clearFlags = CameraClear::kColor;
  main.backgroundColor = {0, 0, 0, 1};
  // Shown the way the UI canvas shows it: a handle through the painter.
  ui::UiQuad quad;
  quad.min = {10, 10};
  quad.max = {138, 138};
  quad.texture = renderer->painter().Wrap(studio.targetTexture->texture());
  renderer->painter().DrawQuad(quad);

  Image screen = Frame();
  Image target = renderer->ReadPixels(studio.targetTexture);
  ASSERT_EQ(target.width, 64);
  // Rows from the top: the green box above the red one, blue around both.
  glm::vec2 red = glm::vec2(studio.WorldToScreenPoint({100, 0, 4.5f}));
  glm::vec2 green = glm::vec2(studio.WorldToScreenPoint({100, 1.6f, 4.5f}));
  EXPECT_TRUE(Near(target.At(int(red.x), 63 - int(red.y)), {1, 0, 0, 1}, 1));
  EXPECT_TRUE(Near(target.At(int(green.x), 63 - int(green.y)), {0, 1, 0, 1}, 1));
  EXPECT_TRUE(Near(target.At(1, 1), {0, 0, 1, 1}, 1));
  // On screen the quad shows the same picture, the right way up.
  EXPECT_TRUE(Near(At(screen, glm::vec2(10, 10) + red * 2.0f), {1, 0, 0, 1}, 1));
  EXPECT_TRUE(Near(At(screen, glm::vec2(10, 10) + green * 2.0f), {0, 1, 0, 1}, 1));
  EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(GlRendererTest, ATargetCameraDrawsOnlyWhileShownAndAtTheSizeShown) {
  Primitive("red", Box({1, 1, 1}), {100, 0, 5}, Material::Unlit({1, 0, 0, 1}));
  Camera& studio = MakeCamera({100, 0, 0}, {0, 0, 0}, "TrialSphereCamera");
  studio.clearFlags = CameraClear::kColor;
  studio.backgroundColor = {0, 0, 1, 1};
  studio.targetTexture = RenderTexture::Create(256, 256);
  MakeCamera({0, 0, -10}, {0, 0, 0}).clearFlags = CameraClear::kColor;
  Frame();
  EXPECT_EQ(renderer->stats().cameras, 1);

  renderer->overlay().AddRect({10, 10, 60, 60}, glm::vec4(1), studio.targetTexture->texture());
  Image screen = Frame();
  EXPECT_EQ(renderer->stats().cameras, 2);
  EXPECT_EQ(studio.targetTexture->width(), 64);
  // The whole picture, smaller: the box in the middle, the background at the edge.
  EXPECT_TRUE(Near(At(screen, {40, 40}), {1, 0, 0, 1}, 1));
  EXPECT_TRUE(Near(At(screen, {12, 12}), {0, 0, 1, 1}, 1));
}

TEST_F(GlRendererTest, UnderAnOpaquePanelNothingChangesThatShows) {
  LitScene();
  auto frameWithPanel = [&](float alpha) {
    renderer->overlay().AddRect({0, 0, 270, 480}, {0, 0, 0, 0.6f});
    renderer->overlay().AddRect({30, 100, 200, 280}, {0.2f, 0.3f, 0.5f, alpha});
    renderer->overlay().AddRect({60, 200, 40, 40}, {1, 1, 1, 0.5f});
    return Frame();
  };
  // Just short of solid, everything beneath is drawn and blended as before.
  Image full = frameWithPanel(0.997f);
  Image covered = frameWithPanel(1.0f);
  ASSERT_EQ(full.rgba.size(), covered.rgba.size());
  int differing = 0;
  for (size_t i = 0; i < full.rgba.size(); ++i) differing += std::abs(full.rgba[i] - covered.rgba[i]) > 2;
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(Near(At(covered, {150, 150}), {0.2f, 0.3f, 0.5f, 1}, 1));
}

TEST_F(GlRendererTest, TransparentObjectsBlendBackToFront) {
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  camera.backgroundColor = {1, 1, 1, 1};
  auto red = Material::Unlit({1, 0, 0, 0.5f});
  auto green = Material::Unlit({0, 1, 0, 0.5f});
  ASSERT_TRUE(red->transparent);
  // Created front first, so drawing in creation order would give the wrong colour.
  Primitive("near", Box({2, 2, 0.1f}), {0, 0, 0}, green);
  Primitive("far", Box({2, 2, 0.1f}), {0, 0, 2}, red);
  glm::vec4 behind = glm::mix(glm::vec4(1), glm::vec4(1, 0, 0, 1), 0.5f);
  glm::vec4 want = glm::mix(behind, glm::vec4(0, 1, 0, 1), 0.5f);
  EXPECT_TRUE(Near(At(Frame(), {135, 240}), want));
  EXPECT_EQ(renderer->stats().visibleRenderers, 2);

  // Faded out, the near one is left out and the far one shows alone.
  scene.Find("near")->GetComponent<MeshRenderer>()->SetColor({0, 1, 0, 0});
  EXPECT_TRUE(Near(At(Frame(), {135, 240}), behind));
  EXPECT_EQ(renderer->stats().visibleRenderers, 1);
}

TEST_F(GlRendererTest, FogFadesDistantSurfacesToTheFogColour) {
  auto& settings = scene.CreateObject("settings").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColor = {0.5f, 0.6f, 0.7f};
  settings.fogStart = 10;
  settings.fogEnd = 30;
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  auto white = Material::Unlit({1, 1, 1, 1});
  Primitive("near", Box({1, 1, 1}), {-1, 0, 5.5f}, white);  // its front face at 5: no fog yet
  Primitive("mid", Box({1, 1, 1}), {1, 0, 20.5f}, white);   // at 20, halfway: half fogged
  Image image = Frame();
  EXPECT_TRUE(Near(At(image, glm::vec2(camera.WorldToScreenPoint({-1, 0, 5}))), {1, 1, 1, 1}));
  // Fog runs on the distance to the eye; the face's centre is a little off the view axis.
  float d = glm::length(glm::vec3(1, 0, 20));
  float f = (30 - d) / 20;
  EXPECT_TRUE(Near(At(image, glm::vec2(camera.WorldToScreenPoint({1, 0, 20}))),
                   glm::mix(glm::vec4(settings.fogColor, 1), glm::vec4(1), f)));
}

TEST_F(GlRendererTest, FogWorkedOutPerVertexMatchesThePixelsAlongALongFloor) {
  auto& settings = scene.CreateObject("settings").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColor = {0.5f, 0.6f, 0.7f};
  settings.fogStart = 10;
  settings.fogEnd = 30;
  Camera& camera = MakeCamera({0, 2, 0}, {8, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  PrimitiveDesc floor;
  floor.shape = PrimitiveShape::kPlane;
  floor.size = {4, 0, 200};  // from 5 to 205 ahead: its near end unfogged, its far end all fog
  Primitive("floor", floor, {0, 0, 105}, Material::Unlit({1, 1, 1, 1}));
  const glm::vec3 at{0, 0, 20};
  float f = (30 - glm::length(at - glm::vec3(0, 2, 0))) / 20;
  for (RenderQuality q : {RenderQuality::kHigh, RenderQuality::kMedium, RenderQuality::kLow}) {
    renderer->SetQuality(q);
    EXPECT_TRUE(Near(At(Frame(), glm::vec2(camera.WorldToScreenPoint(at))),
                     glm::mix(glm::vec4(settings.fogColor, 1), glm::vec4(1), f), 4))
        << NameOf(q);
  }
}

TEST_F(GlRendererTest, LightWorkedOutPerVertexShadesARoundShapeAsPerPixel) {
  Camera& camera = MakeCamera({0, 0, -4}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  camera.backgroundColor = {0, 0, 0, 1};
  GameObject& sun = scene.CreateObject("sun");
  sun.transform().SetEulerAngles({30, 60, 0});
  sun.AddComponent<Light>().shadows = LightShadows::kNone;
  PrimitiveDesc ball;
  ball.shape = PrimitiveShape::kSphere;
  ball.size = glm::vec3(2.0f);
  Primitive("ball", ball, {0, 0, 0}, Material::Lit({0.9f, 0.6f, 0.3f, 1}));
  renderer->SetQuality(RenderQuality::kHigh);
  Image perPixel = Frame();
  renderer->SetQuality(RenderQuality::kMedium);
  Image perVertex = Frame();
  // Across the lit side, the terminator and the side in ambient light only.
  int worst = 0, lit = 0, samples = 0;
  double total = 0;
  for (int y = 140; y < 340; y += 4)
    for (int x = 35; x < 235; x += 4) {
      glm::u8vec4 a = At(perPixel, {x, y}), b = At(perVertex, {x, y});
      for (int c = 0; c < 3; ++c) {
        int d = std::abs(int(a[c]) - int(b[c]));
        worst = std::max(worst, d);
        total += d;
      }
      lit += a.x > 150;
      samples += 3;
    }
  EXPECT_GT(lit, 100) << "the sun lights part of the ball";
  // Shown far larger than in play: a few levels at most, about one on average.
  EXPECT_LE(worst, 16);
  EXPECT_LE(total / samples, 1.5);
}

TEST_F(GlRendererTest, ObjectsSharingAMeshAndLookGoOutAsOneInstancedDraw) {
  Camera& camera = MakeCamera({0, 20, -30}, {30, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  auto shared = Material::Lit({0.5f, 0.5f, 0.5f, 1});
  for (int i = 0; i < 300; ++i) {
    // Each its own colour and material object: colours travel per instance.
    auto own = Material::Lit({float(i % 7) / 7, 0.5f, float(i % 5) / 5, 1});
    Primitive("b", Box({0.5f, 0.5f, 0.5f}), {(i % 20) - 10.0f, 0, (i / 20) * 1.0f}, i % 2 ? own : shared);
  }
  PrimitiveDesc sphere;
  sphere.shape = PrimitiveShape::kSphere;
  for (int i = 0; i < 50; ++i) Primitive("s", sphere, {(i % 10) - 5.0f, 2, float(i / 10)}, shared);
  Primitive("behind", Box({1, 1, 1}), {0, 20, -60}, shared);
  Frame();
  EXPECT_EQ(renderer->stats().batches, 2);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  EXPECT_EQ(renderer->stats().visibleRenderers, 350);  // the one behind the camera is culled

  // A camera that leaves a layer out does not draw it.
  int hidden = layers::NameToLayer("Hidden");
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>())
    if (r->gameObject().name() == "s") r->gameObject().SetLayer(hidden);
  camera.cullingMask &= ~(1u << hidden);
  Frame();
  EXPECT_EQ(renderer->stats().batches, 1);
  EXPECT_EQ(renderer->stats().visibleRenderers, 300);
}

TEST_F(GlRendererTest, RoundShapesSmallOnScreenUseTheirCoarserMesh) {
  MakeCamera({0, 1, -5}, {0, 0, 0}).clearFlags = CameraClear::kColor;
  PrimitiveDesc coin;
  coin.shape = PrimitiveShape::kTorus;
  coin.radius = 0.4f;
  coin.tube = 0.05f;
  coin.segments = 16;
  coin.rings = 6;
  auto gold = Material::Lit({0.9f, 0.7f, 0.1f, 1});
  GameObject& nearCoin = Primitive("near", coin, {-1, 1, 0}, gold);
  GameObject& farCoin = Primitive("far", coin, {0, 1, 60}, gold);
  for (GameObject* o : {&nearCoin, &farCoin}) o->transform().SetEulerAngles({90, 0, 0});
  const int full = int(SharedPrimitive(coin)->triangleCount());
  const int coarse = int(SharedPrimitive(*CoarserPrimitive(coin))->triangleCount());

  renderer->SetQuality(RenderQuality::kHigh);  // the look as authored
  Frame();
  EXPECT_EQ(renderer->stats().triangles, 2 * full);
  for (RenderQuality q : {RenderQuality::kMedium, RenderQuality::kLow}) {
    renderer->SetQuality(q);
    Image frame = Frame();
    EXPECT_EQ(renderer->stats().triangles, full + coarse) << NameOf(q);
    // Still drawn: the far coin's ring shows where it stands.
    Camera& camera = *scene.FindObjectsOfType<Camera>()[0];
    glm::vec2 at(camera.WorldToScreenPoint(farCoin.transform().position() + glm::vec3(0.4f, 0, 0)));
    bool found = false;
    for (int dx = -2; dx <= 2 && !found; ++dx)
      for (int dy = -2; dy <= 2 && !found; ++dy) found = At(frame, at + glm::vec2(dx, dy)).x > 100;
    EXPECT_TRUE(found) << NameOf(q);
  }

  // At medium the near coin's shadow is cast by the coarser mesh too (the far one is past the
  // shadow's reach).
  GameObject& sun = scene.CreateObject("sun");
  sun.transform().SetEulerAngles(kLightEuler);
  sun.AddComponent<Light>().shadows = LightShadows::kSoft;
  renderer->SetQuality(RenderQuality::kMedium);
  Frame();
  EXPECT_EQ(renderer->stats().shadowDrawCalls, 1);
  EXPECT_EQ(renderer->stats().triangles, full + 2 * coarse);
}

TEST_F(GlRendererTest, DisabledRenderersAndCamerasDrawNothing) {
  Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  camera.backgroundColor = {0, 0, 0, 1};
  GameObject& box = Primitive("box", Box({2, 2, 2}), {0, 0, 0}, Material::Unlit({1, 1, 0, 1}));
  EXPECT_TRUE(Near(At(Frame(), {135, 240}), {1, 1, 0, 1}));
  box.SetActive(false);
  EXPECT_TRUE(Near(At(Frame(), {135, 240}), {0, 0, 0, 1}));
  box.SetActive(true);
  scene.DestroyImmediate(*camera.gameObject().transform().gameObject().GetComponent<Camera>());
  Image none = Frame();
  EXPECT_EQ(renderer->stats().cameras, 0);
  EXPECT_TRUE(Near(At(none, {135, 240}), {0, 0, 0, 1}));
}

TEST_F(GlRendererTest, TexturedMaterialsSampleWithTheirOwnFilterAndEmissionAddsLight) {
  Camera& camera = MakeCamera({0, 0, -3}, {0, 0, 0});
  camera.clearFlags = CameraClear::kColor;
  camera.backgroundColor = {0, 0, 0, 1};
  // Four texels; nearest filtering keeps the boundaries sharp, so each quarter stays pure.
  Image pixels(2, 2);
  pixels.Set(0, 0, {255, 0, 0, 255});
  pixels.Set(1, 0, {0, 0, 255, 255});
  pixels.Set(0, 1, {0, 255, 0, 255});
  pixels.Set(1, 1, {255, 255, 0, 255});
  auto texture = Texture::FromImage(pixels);  // linear by default: the material's choice wins
  auto m = Material::Unlit({1, 1, 1, 1});
  m->texture = texture;
  m->filter = TextureFilter::kNearest;
  m->wrap = TextureWrap::kClamp;
  PrimitiveDesc quad = Box({2, 2, 0.01f});
  Primitive("card", quad, {0, 0, 0}, m);
  // No light at all: only emission shows on a lit black box.
  auto glow = Material::Lit({0, 0, 0, 1});
  glow->emissive = {0, 0.6f, 0};
  Primitive("glow", Box({0.5f, 0.5f, 0.5f}), {0, 1.5f, 0}, glow);
  Image image = Frame();
  // The card's front face shows the image as it is stored: row 0 at the top, not mirrored.
  auto texel = [&](float x, float y) {
    return At(image, glm::vec2(camera.WorldToScreenPoint({x, y, -0.01f})));
  };
  // Sampled near the middle, where linear filtering would mix the four.
  EXPECT_TRUE(Near(texel(-0.15f, 0.15f), {1, 0, 0, 1}, 1));
  EXPECT_TRUE(Near(texel(0.15f, 0.15f), {0, 0, 1, 1}, 1));
  EXPECT_TRUE(Near(texel(-0.15f, -0.15f), {0, 1, 0, 1}, 1));
  EXPECT_TRUE(Near(texel(0.15f, -0.15f), {1, 1, 0, 1}, 1));
  EXPECT_TRUE(Near(At(image, glm::vec2(camera.WorldToScreenPoint({0, 1.5f, -0.25f}))), {0, 0.6f, 0, 1}));
}

TEST_F(GlRendererTest, CubemapSkyShowsEachFaceWhereItLooks) {
  const glm::vec4 colors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                               {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
  SkyboxLook look;
  for (int i = 0; i < 6; ++i)
    look.cubemap[size_t(i)] = Texture::FromImage(Image(4, 4, glm::u8vec4(colors[i] * 255.0f)));
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  camera.skybox = Material::Skybox(look);
  const std::pair<glm::vec3, int> views[] = {{{0, 0, 0}, 4},   {{0, 90, 0}, 0},  {{0, -90, 0}, 1},
                                             {{0, 180, 0}, 5}, {{-90, 0, 0}, 2}, {{90, 0, 0}, 3}};
  for (auto& [euler, face] : views) {
    camera.transform().SetEulerAngles(euler);
    EXPECT_TRUE(Near(At(Frame(), {135, 240}), colors[face], 1)) << "looking along " << face;
  }
}

}  // namespace
}  // namespace engine
