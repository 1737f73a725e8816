/*
 * Checks how a camera maps between world and screen, sizes its viewport and is chosen as a scene's
 * main one. The fixture sets a screen size before each test, and the pixel values expected below
 * follow from it. Each test gets a new scene, so cameras from one cannot win the choice in
 * another.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Camera::SetScreenSize({540, 960}); }
  Camera& Make(const char* name, glm::vec3 position, glm::vec3 euler) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
  Scene scene;
};

TEST_F(CameraTest, ScreenPointsAndRaysAreInverse) {
  // A child of a turned rig, as the follow camera is.
  GameObject& rig = scene.CreateObject("CameraHolder");
  rig.transform().SetPosition({3, 1, -2});
  rig.transform().SetEulerAngles({0, 40, 0});
  GameObject& o = scene.CreateObject("Main Camera", &rig);
  o.transform().SetLocalPosition({0, 2, -4});
  o.transform().SetLocalEulerAngles({20, 0, 0});
  Camera& camera = o.AddComponent<Camera>();

  // What the camera looks straight at lands in the middle of the screen.
  glm::vec3 ahead = o.transform().position() + o.transform().forward() * 10.0f;
  // x and y are half of 540 and 960; z is the distance ahead, here the 10 units stepped along
  // forward.
  glm::vec3 p = camera.WorldToScreenPoint(ahead);
  EXPECT_NEAR(p.x, 270, 1e-3);
  EXPECT_NEAR(p.y, 480, 1e-3);
  EXPECT_NEAR(p.z, 10, 1e-4);

  glm::vec3 world{4, 0.5f, 6};
  glm::vec3 screen = camera.WorldToScreenPoint(world);
  Camera::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
  glm::vec3 toWorld = world - ray.origin;
  // Parallel vectors have a zero cross product, and scaling the tolerance by the distance makes it
  // a bound on the angle. The dot product then rules out a ray pointing backwards.
  EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.0f, 1e-3 * glm::length(toWorld));
  EXPECT_GT(glm::dot(toWorld, ray.direction), 0.0f);
  // Up on the screen is up in the world: the convention pointer positions use.
  EXPECT_GT(camera.WorldToScreenPoint(ahead + glm::vec3(0, 1, 0)).y, p.y);
  EXPECT_GT(camera.WorldToScreenPoint(ahead + o.transform().right()).x, p.x);
}

TEST_F(CameraTest, PixelRectFollowsTheTargetOrTheScreen) {
  Camera& c = Make("c", {0, 0, 0}, {0, 0, 0});
  // Fractions of the target's size: 0.5 * 540 = 270 and 0.25 * 960 = 240, then 64 and 16 on the
  // 128 by 64 texture.
  c.rect = {0.5f, 0, 0.5f, 0.25f};
  EXPECT_EQ(c.pixelRect(), glm::ivec4(270, 0, 270, 240));
  c.targetTexture = RenderTexture::Create(128, 64);
  EXPECT_EQ(c.pixelRect(), glm::ivec4(64, 0, 64, 16));
  c.rect = {0, 0, 1, 1};
  EXPECT_FLOAT_EQ(c.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheTaggedOneElseTheLowestScreenCamera) {
  Camera& high = Make("high", {}, {});
  high.depth = 5;
  Camera& target = Make("target", {}, {});
  target.depth = -10;
  // Has the lowest depth of the three, yet is passed over because it draws to a texture.
  target.targetTexture = RenderTexture::Create(8, 8);
  Camera& low = Make("low", {}, {});
  low.depth = 1;
  EXPECT_EQ(Camera::Main(scene), &low);
  high.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(scene), &high);
  high.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), &low);
  Scene other;
  EXPECT_EQ(Camera::Main(other), nullptr);
}

}  // namespace
}  // namespace engine
