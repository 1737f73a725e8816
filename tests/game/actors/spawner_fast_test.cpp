/*
 * Steps frame by frame through 5 s, notes when each projectile first appears among the scene's
 * roots, and follows the first one from portal to portal.
 */
#include "game/actors/spawner_fast.h"

#include "actor_scene.h"
#include "game/core/game_object_holder.h"

namespace actors_test {
namespace {

TEST_F(ActorScene, FastSpawnerFiresAfterDelayPlusIntervalThenEveryIntervalPortalToPortal) {
  // The scale of 3 in the prefab must not survive: the shot is expected at scale 1.
  GameObjectHolder::Instance().spawnFast = Prefab(R"({"name": "Projectile", "transform": {"scale": [3, 3, 3]},
      "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.2}]})");
  engine::GameObject& spawner = scene.CreateObject("Spawner");
  scene.CreateObject("Portal Start", &spawner).transform().SetLocalPosition({0, 1, 0});
  scene.CreateObject("Portal End", &spawner).transform().SetLocalPosition({10, 1, 0});
  auto& fast = spawner.AddComponent<SpawnerFast>();
  EXPECT_EQ(fast.startTrans, &spawner.FindChild("Portal Start")->transform());
  fast.delay = 0.5f;
  fast.interval = 2;
  fast.motionTime = 1;

  std::vector<double> shots;
  engine::Ref<engine::GameObject> first, newest;
  double elapsed = 0;
  while (elapsed < 5) {
    Frame();
    elapsed += kFrame;
    for (auto& root : scene.roots()) {
      if (root->name() != "Projectile(Clone)" || root->isDestroying()) continue;
      // Two refs are enough, since a shot flies for 1 s and the next comes 2 s after it.
      bool known = (first && first.get() == root.get()) || (newest && newest.get() == root.get());
      if (known) continue;
      shots.push_back(elapsed);
      newest = engine::Ref<engine::GameObject>(root.get());
      if (shots.size() > 1) continue;
      first = newest;
      ExpectNear(first->transform().position(), {0, 1, 0}, 1e-4f);
      ExpectNear(first->transform().localScale(), glm::vec3(1), 1e-6f);
      EXPECT_TRUE(first->GetComponent<engine::Rigidbody>()->isKinematic());
    }
    // Picks the frame nearest to half the 1 s flight, when even motion from x 0 to 10 gives 5.
    if (first && std::abs(elapsed - (shots[0] + 0.5)) < kFrame / 2) {
      EXPECT_NEAR(first->transform().position().x, 5, 0.5f);  // straight and even
    }
  }
  // Due at 0.5 + 2 = 2.5 s and at 4.5 s; a third would come at 6.5 s.
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_GT(shots[0], 2.5);
  EXPECT_LE(shots[0], 2.5 + kFrame + 1e-6);
  EXPECT_NEAR(shots[1] - shots[0], 2, kFrame + 1e-6);
  EXPECT_FALSE(first);  // gone at the end portal
}

}  // namespace
}  // namespace actors_test
