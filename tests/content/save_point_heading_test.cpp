// Every save point of every shipped level sends the ball off facing down the course: after a skip
// to it and after a fall once it was touched, the camera rig looks along the level, so a drag up
// the screen rolls the ball on and not off the side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/euler.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/actors/camera_ctrl.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"
#include "support/game_world.h"

namespace {

constexpr int kLevels = 83;
constexpr float kToleranceDegrees = 3.0f;

float YawDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return std::abs(d);
}

class SavePointHeading : public testing::TestWithParam<int> {
 protected:
  static GameFlowMgr& Flow() { return GameFlowMgr::Instance(); }
  LevelData* Level() {
    auto& levels = LevelLoadMgr::Instance().levels;
    auto it = levels.find(GetParam());
    return it == levels.end() ? nullptr : it->second.get();
  }
  float RigYaw() { return engine::math::EulerAngles(Flow()._cameraCtrl->transform().rotation()).y; }
  /// The way the level runs, start to finish, as a yaw about up.
  float CourseYaw() {
    engine::GameObject& root = Level()->gameObject();
    glm::vec3 way = root.FindChild("Dummy Finish")->transform().position() -
                    root.FindChild("Dummy Start")->transform().position();
    return engine::math::SignedAngle(engine::math::kForward, {way.x, 0.0f, way.z}, engine::math::kUp);
  }
  void PlaceBall(glm::vec3 position, glm::vec3 velocity) {
    engine::GameObject& ball = *Flow()._playerBall.get();
    ball.transform().SetPosition(position);
    auto* body = ball.GetComponent<engine::Rigidbody>();
    body->SetPosition(position);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(glm::vec3(0));
  }
  std::vector<engine::GameObject*> SavePoints() {
    std::vector<engine::GameObject*> out;
    for (const auto& child : Level()->gameObject().children())
      if (child->name() == "Spawnpoint") out.push_back(child.get());
    return out;
  }
  void ExpectFacesTheCourse(const std::string& when) {
    world->StepFrames(10);  // what the player sees once the respawn has settled
    EXPECT_LT(YawDifference(RigYaw(), CourseYaw()), kToleranceDegrees)
        << when << ": rig yaw " << RigYaw() << ", course " << CourseYaw();
  }

  std::unique_ptr<testing_support::GameWorld> world = std::make_unique<testing_support::GameWorld>(
      testing_support::GameWorldOptions{.startLevel = GetParam()});
};

TEST_P(SavePointHeading, SkipAndRespawnFaceDownTheCourse) {
  ASSERT_TRUE(world->StepUntil([this] { return Level() != nullptr; }));
  std::vector<engine::GameObject*> points = SavePoints();
  ASSERT_FALSE(points.empty());

  for (std::size_t i = 0; i < points.size(); ++i) {
    Flow().OnJumpLevelNode();
    ASSERT_LT(glm::distance(Level()->bornPosition, points[i]->transform().position()), 1e-3f);
    ExpectFacesTheCourse("skip to save point " + std::to_string(i + 1));
  }

  for (std::size_t i = 0; i < points.size(); ++i) {
    Level()->ResetLevelPoint();
    Level()->bornFace = engine::math::kForward;
    GameData::Instance().data.hpSphere = 5;
    Flow().Ready();
    Flow().BeginGame(false);
    world->StepFrames(2);
    // Rolled in through the save point's own trigger, then off the side of the world.
    PlaceBall(points[i]->transform().position() + glm::vec3(0, 0.5f, 0), glm::vec3(0, 0, 1));
    world->StepFrames(3);
    ASSERT_LT(glm::distance(Level()->bornPosition, points[i]->transform().position()), 1e-3f)
        << "save point " << i + 1 << " not touched";
    PlaceBall({300, Flow().deadPoint.y - 1, 0}, {0, -5, 0});
    world->Frame();
    ASSERT_EQ(Flow()._cameraCtrl->state(), GamePlayState::Ready) << "save point " << i + 1;
    ExpectFacesTheCourse("respawn at save point " + std::to_string(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SavePointHeading, testing::Range(1, kLevels + 1),
                         [](const testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param);
                         });

}  // namespace
