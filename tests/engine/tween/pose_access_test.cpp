#include "engine/tween/pose_access.h"

#include "engine/math/euler.h"
#include "engine/scene/pose_driver.h"
#include "tween_fixture.h"

namespace engine::testing_tween {
namespace {

// Stands in for a kinematic body: takes the targets and applies them at the next physics step.
class FakeBody : public Component, public PoseDriver {
 public:
  void MovePosition(glm::vec3 p) override {
    position = p;
    ++moves;
  }
  void MoveRotation(glm::quat q) override {
    rotation = q;
    ++turns;
  }
  void FixedUpdate() override {
    if (moves) transform().SetPosition(position);
    if (turns) transform().SetRotation(rotation);
  }
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  int moves = 0, turns = 0;
};

class PoseDriverTest : public TweenTest {
 protected:
  GameObject& parent = scene.CreateObject("parent");
  GameObject& object = scene.CreateObject("platform", &parent);
  FakeBody& body = object.AddComponent<FakeBody>();
};

TEST_F(PoseDriverTest, MovesGoThroughTheBody) {
  parent.transform().SetPosition({0, 5, 0});
  object.transform().SetLocalPosition({1, 0, 0});
  tweens.LocalMove(object.transform(), {3, 0, 0}, 1).SetEase(Ease::Linear);
  loop.Frame(0.01f);  // no physics step yet
  EXPECT_EQ(body.moves, 1);
  ExpectNear(body.position, {1.02f, 5, 0});
  ExpectNear(object.transform().localPosition(), {1, 0, 0});  // not written by the tween
  Play(0.49, 0.01f);
  ExpectNear(body.position, {2, 5, 0});
}

TEST_F(PoseDriverTest, TurnsGoThroughTheBodyInWorldSpace) {
  parent.transform().SetRotation(math::AngleAxis(90, math::kRight));
  tweens.LocalRotate(object.transform(), {0, 90, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_GT(body.turns, 0);
  ExpectSameRotation(body.rotation, math::AngleAxis(90, math::kRight) * math::AngleAxis(45, math::kUp));
}

TEST_F(PoseDriverTest, BodyFollowingTheTargetsDoesNotCompound) {
  // The body applies each target a step later; the tween still measures from its own start.
  tweens.MoveX(object.transform(), 10, 1).SetRelative().SetEase(Ease::Linear);
  tweens.Rotate(object.transform(), {0, 360, 0}, 1, RotateMode::WorldAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  Play(1.5, 0.02f);
  EXPECT_NEAR(object.transform().position().x, 10, 1e-3f);
  ExpectSameRotation(body.rotation, math::AngleAxis(540, math::kUp), 1e-4f);
  // The body shows the target of the frame before.
  ExpectSameRotation(object.transform().rotation(), math::AngleAxis(540 - 360 * 0.02f, math::kUp), 1e-4f);
}

TEST_F(PoseDriverTest, ScaleIsWrittenStraightAway) {
  tweens.Scale(object.transform(), 2.0f, 0.5f);
  Play(0.5);
  ExpectNear(object.transform().localScale(), glm::vec3(2));
  EXPECT_EQ(body.moves + body.turns, 0);
}

TEST_F(PoseDriverTest, WithoutABodyTheTransformIsWritten) {
  scene.DestroyImmediate(body);
  tweens.MoveX(object.transform(), 4, 1).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_NEAR(object.transform().position().x, 2, 1e-4f);
}

}  // namespace
}  // namespace engine::testing_tween
