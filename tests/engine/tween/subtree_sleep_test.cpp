/*
 * Puts a small level to sleep and wakes it, checking that updates, physics and tweens stop and
 * then resume from the same point. The fixture joins a scene, tweens, physics and a frame loop,
 * with ground and arm under one root. Ticker components log their updates, which shows both who
 * ran and in what order. The later tests cover things already stopped before the sleep and objects
 * destroyed during it.
 */
#include "engine/tween/subtree_sleep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

/// Writes its name into a shared list each update.
class Ticker : public Component {
 public:
  Ticker(std::vector<std::string>* out, std::string name) : out_(out), name_(std::move(name)) {}
  void Update() override { out_->push_back(name_); }

 private:
  // Borrowed from the test, which must keep the list alive while frames run.
  std::vector<std::string>* out_;
  std::string name_;
};

class SubtreeSleepTest : public ::testing::Test {
 protected:
  // The box is 1 high and centred at -0.5, so the ground's top lies at y = 0, with the arm 2 above
  // it.
  SubtreeSleepTest() {
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});
    arm.transform().SetPosition({0, 2, 0});
    arm.AddComponent<Rigidbody>().SetIsKinematic(true);
    arm.AddComponent<BoxCollider>().SetSize({4, 0.2f, 0.2f});
  }
  // Steps of 0.02 s, so 50 frames make one second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(0.02f);
  }
  // The ray falls at z = 3. The arm reaches only about 2 from its centre, so it can't block the
  // ray at any angle of its turn, while the ground extends to z = 5.
  bool HitsGround() { return physics.Raycast({0, 5, 3}, {0, -1, 0}); }

  // The scene comes first because the members below are built from it, and it is destroyed after
  // them.
  Scene scene;
  TweenManager tweens{scene};
  PhysicsWorld physics{scene};
  FrameLoop loop{scene, {.physics = &physics, .tweens = &tweens}};
  GameObject& root = scene.CreateObject("level");
  GameObject& ground = scene.CreateObject("ground", &root);
  GameObject& arm = scene.CreateObject("arm", &root);
  std::vector<std::string> updates;
};

TEST_F(SubtreeSleepTest, AsleepTheSubtreeCostsNothingAndWakesWhereItWas) {
  scene.CreateObject("before").AddComponent<Ticker>(&updates, "before");
  // The ground object is older than the other two, but its Ticker is added between theirs, and
  // that is the order expected of the updates.
  ground.AddComponent<Ticker>(&updates, "ground");
  scene.CreateObject("after").AddComponent<Ticker>(&updates, "after");
  Tween spin = tweens.Rotate(arm.transform(), {0, 360, 0}, 4.0f, RotateMode::LocalAxisAdd)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1);
  Frames(50);  // a quarter turn
  ASSERT_TRUE(HitsGround());
  int colliders = physics.colliderCount();
  float played = spin.Elapsed();

  SubtreeSleep sleep;
  sleep.Sleep(root);
  updates.clear();
  Frames(50);
  EXPECT_TRUE(sleep.asleep());
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(root.childCount(), 2);  // still in the scene
  // The two are the boxes of ground and arm. The arm also has the only rigidbody, so the body
  // count falls to 0.
  EXPECT_EQ(physics.colliderCount(), colliders - 2);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_FALSE(HitsGround());
  std::vector<std::string> others;
  for (int i = 0; i < 50; ++i) others.insert(others.end(), {"before", "after"});
  EXPECT_EQ(updates, others);
  // The sleeping tween is frozen, not ended, so it still counts as active.
  EXPECT_EQ(tweens.activeCount(), 1);
  EXPECT_FLOAT_EQ(spin.Elapsed(), played);  // no frame passed for it

  sleep.Wake();
  updates.clear();
  Frames(1);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(physics.colliderCount(), colliders);
  EXPECT_TRUE(HitsGround());
  // Back in its place in creation order, not at the end.
  EXPECT_EQ(updates, (std::vector<std::string>{"before", "ground", "after"}));
  // With the frame above this makes 50, or 1 s of play; the second spent asleep must not be added.
  Frames(49);
  EXPECT_NEAR(spin.Elapsed(), played + 1.0f, 1e-3f);
}

TEST_F(SubtreeSleepTest, WakeLeavesWhatOthersHadStoppedAsItWas) {
  Tween paused = tweens.Rotate(arm.transform(), {0, 90, 0}, 1.0f).Pause();
  GameObject& off = scene.CreateObject("off", &root);
  off.SetActive(false);
  SubtreeSleep inner;
  inner.Sleep(off);  // already inactive: its wake must not turn it on
  SubtreeSleep outer;
  outer.Sleep(root);
  outer.Wake();
  inner.Wake();
  // Ten frames are 0.2 s, enough for the tween to show progress had the wake resumed it.
  Frames(10);
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  EXPECT_FALSE(paused.IsPlaying());
  EXPECT_FLOAT_EQ(paused.Elapsed(), 0.0f);
}

TEST_F(SubtreeSleepTest, TweensOfObjectsDestroyedInTheirSleepEnd) {
  // It loops without end, so it can't finish by itself: only the loss of its object can end it.
  Tween spin = tweens.Rotate(arm.transform(), {0, 360, 0}, 4.0f).SetLoops(-1);
  Frames(2);
  SubtreeSleep sleep;
  sleep.Sleep(root);
  scene.Destroy(root);
  Frames(2);
  // The root was destroyed during the sleep, so waking has to cope with an object that is gone,
  // and the frozen tween must not linger in the active count.
  sleep.Wake();
  Frames(2);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
}  // namespace engine
