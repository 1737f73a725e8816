/*
 * Waits for the spawner's first throw, checks the speed it gives along its forward, then waits out
 * the thrown ball's life.
 */
#include "game/actors/spawner_gravity.h"

#include "actor_scene.h"
#include "game/core/game_object_holder.h"

namespace actors_test {
namespace {

TEST_F(ActorScene, GravitySpawnerThrowsAlongItsForwardAndTheBallLivesTwentySeconds) {
  GameObjectHolder::Instance().spawnGravity = Prefab(R"({"name": "Thrown",
      "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.3}]})");
  engine::GameObject& spawner = scene.CreateObject("Object Spawner");
  spawner.transform().SetPosition({0, 5, 0});
  spawner.transform().SetRotation(engine::math::Euler(0, 90, 0));  // forward is +x
  // Its interval is left as it comes; the launch checks below expect 2 s.
  auto& gravity = spawner.AddComponent<SpawnerGravity>();
  gravity.power = 4;

  engine::Ref<engine::GameObject> thrown;
  double elapsed = 0, launched = 0;
  // The 3 s bound ends the wait if nothing is thrown, and the assert after it then fails.
  while (!thrown && elapsed < 3) {
    Frame();
    elapsed += kFrame;
    for (auto& root : scene.roots())
      if (root->name() == "Thrown(Clone)") thrown = engine::Ref<engine::GameObject>(root.get());
    launched = elapsed;
  }
  ASSERT_TRUE(thrown);
  EXPECT_GT(launched, 2.0);
  EXPECT_LE(launched, 2.0 + kFrame + 1e-6);
  auto* body = thrown->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
  Frame();
  EXPECT_NEAR(body->velocity().x, 4, 1e-3f);
  EXPECT_LT(body->velocity().y, 0);  // its own body falls
  EXPECT_NEAR(body->velocity().z, 0, 1e-3f);

  // The two waits bracket the 20 s life: still there after about 19.5 s, gone after about 20.5 s.
  PlayUntil(Now() + 19.5, 0.1f);
  EXPECT_TRUE(thrown);
  PlayUntil(Now() + 1, 0.1f);
  EXPECT_FALSE(thrown);
}

}  // namespace
}  // namespace actors_test
