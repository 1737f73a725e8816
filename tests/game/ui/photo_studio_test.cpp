// The preview studio on the booted game: its candidates, the weighted pick and the turning ball.
#include "game/ui/photo_studio.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/game_object_holder.h"
#include "game/data/game_data.h"
#include "game/data/shop_mgr.h"
#include "support/game_world.h"

namespace {

class PhotoStudioTest : public ::testing::Test {
 protected:
  PhotoStudio& Studio() { return *GameObjectHolder::Instance().photoStudio; }
  // Starts from a copy of the shop's row and changes the weight on the copy. The id has to be in
  // the table, as the result is dereferenced unchecked.
  static ShopBean Candidate(int id, int weight) {
    ShopBean b = *ShopMgr::instance().GetDataById(id);
    b.SetRoll_value(weight);
    return b;
  }
  std::vector<int> CandidateIds() {
    std::vector<int> ids;
    for (const ShopBean& b : Studio().sphereArr) ids.push_back(b.Id());
    return ids;
  }

  testing_support::GameWorld world;
};

TEST_F(PhotoStudioTest, TheCandidatesAreTheMarkedBallsNotOwnedAndBuyingOneRemovesIt) {
  // A fresh record owns 1001; 1001 and 1022 are not marked for trials.
  std::vector<int> expected;
  // The expected total is summed from the shop table, so changed weights do not break the test,
  // but a changed set of marked balls does. The loop yields 23 ids: 1002 to 1025 without 1022.
  int weight = 0;
  for (int id = 1002; id <= 1025; ++id) {
    if (id == 1022) continue;
    expected.push_back(id);
    weight += ShopMgr::instance().GetDataById(id)->Roll_value();
  }
  EXPECT_EQ(CandidateIds(), expected);
  EXPECT_EQ(Studio().totalWeight, weight);
  EXPECT_EQ(CameraCtrl::TrialCandidateCount(), expected.size());
  EXPECT_FALSE(Studio().gameObject().activeSelf()) << "hidden until the trial offer shows it";

  // Adding a ball to the record takes it out of the studio's candidates at once. The total has to
  // drop by the same weight, or a later draw could lie beyond the sum of those left.
  GameData::Instance().AddSphere(1005);
  EXPECT_EQ(Studio().totalWeight, weight - ShopMgr::instance().GetDataById(1005)->Roll_value());
  EXPECT_EQ(CameraCtrl::TrialCandidateCount(), expected.size() - 1);
  EXPECT_TRUE(world.log().Contains("移除后总权重为" + std::to_string(Studio().totalWeight)));
  GameData::Instance().AddSphere(1022);  // not a candidate: nothing changes
  EXPECT_EQ(CameraCtrl::TrialCandidateCount(), expected.size() - 1);
}

TEST_F(PhotoStudioTest, TheWeightedPickFollowsTheWeightsAndNeverPicksAWeightOfZero) {
  Studio().sphereArr = {Candidate(1002, 1), Candidate(1003, 0), Candidate(1004, 1)};
  // The total is kept apart from the list, so a test that replaces one has to set the other to
  // match: 1 + 0 + 1 = 2.
  Studio().totalWeight = 2;
  // A fixed seed makes the 2000 draws the same in every run.
  engine::Random::Global().Seed(7);
  std::map<int, int> picks;
  for (int i = 0; i < 2000; ++i) ++picks[Studio().WeightedPick()->Id()];
  // Uses count because picks[1003] would insert the key it is meant to find missing.
  EXPECT_EQ(picks.count(1003), 0u);
  // Two equal weights share 2000 draws, so about 1000 each; the standard deviation is about 22,
  // which leaves the margin of 100 wide.
  EXPECT_NEAR(picks[1002], 1000, 100);
  EXPECT_NEAR(picks[1004], 1000, 100);

  // The sums run 1, 1, 2: a draw of 1 stops at the first, 2 passes the weight of zero.
  EXPECT_EQ(Studio().FindBean(1)->Id(), 1002);
  EXPECT_EQ(Studio().FindBean(2)->Id(), 1004);
  // A draw above the total finds no ball: the result is empty, and the log gives the sum reached,
  // 2, and the draw, 3.
  EXPECT_FALSE(Studio().FindBean(3));
  EXPECT_TRUE(world.log().Contains("随机模块出错,没有找到权重内小球"));
  EXPECT_TRUE(world.log().Contains("当前区间值2当前随机值3"));
}

TEST_F(PhotoStudioTest, TheSpawnedBallIsAStillLifeThatTurnsAndIsReusedWhenPickedAgain) {
  // A single candidate makes the weighted pick certain, so the ball's name is known.
  Studio().sphereArr = {Candidate(1006, 1)};
  Studio().totalWeight = 1;
  Studio().gameObject().SetActive(true);
  Studio().SpawnSphere();
  // The ball appears some frames after the call, so the test waits up to 60 of them and stops here
  // if none comes, as the next line dereferences it.
  ASSERT_TRUE(world.StepUntil([&] { return Studio().curShowSphere.get() != nullptr; }, 60));
  engine::GameObject& ball = *Studio().curShowSphere.get();
  EXPECT_EQ(ball.name(), "Ball_Amber(Clone)");
  EXPECT_EQ(ball.parent(), &Studio().gameObject());
  // The ball is made from the playable one, so its body, its script and its collider each have to
  // be put out of action for display.
  EXPECT_TRUE(ball.GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(ball.GetComponent<Ball>()->enabled());
  EXPECT_FALSE(ball.GetComponent<engine::Collider>()->enabled());
  glm::vec3 position = ball.transform().position();

  glm::quat before = ball.transform().rotation();
  world.StepFrames(30);  // half a second: 20 degrees
  // The inverse of the old rotation times the new one leaves the turn made in between; its angle
  // does not depend on the axis.
  float turned = glm::degrees(glm::angle(glm::inverse(before) * ball.transform().rotation()));
  EXPECT_NEAR(turned, 20.0f, 1.0f);
  EXPECT_NEAR(glm::distance(ball.transform().position(), position), 0.0f, 1e-3f)
      << "no gravity on a still life";

  // Picked again: the same copy is shown, none made.
  Studio().SpawnSphere();
  EXPECT_EQ(Studio().curShowSphere.get(), &ball);
  // A second copy would make this six, even if the first one were still shown.
  EXPECT_EQ(Studio().gameObject().children().size(), 5u);
  EXPECT_EQ(Studio().GetCurShowSphereId(), 1006);
  // The studio's camera sees the ball and renders into its own texture.
  auto* cam = world.scene().Find("TrialSphereCamera")->GetComponent<engine::Camera>();
  // The width of this texture is used below, so the test cannot go on without it.
  ASSERT_TRUE(cam->targetTexture);
  glm::vec3 seen = cam->WorldToScreenPoint(ball.transform().position());
  // A positive z means the ball is in front of the camera; x may be off the middle by a tenth of
  // the width.
  EXPECT_GT(seen.z, 0.0f);
  EXPECT_NEAR(seen.x, cam->targetTexture->width() / 2.0f, cam->targetTexture->width() * 0.1f);
}

}  // namespace
