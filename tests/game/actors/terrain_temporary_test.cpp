#include "game/actors/terrain_temporary.h"

#include <vector>

#include "actor_scene.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"

namespace actors_test {
namespace {

/// When the ball's contacts with the ground begin.
struct ContactTimes : engine::Component {
  void OnCollisionEnter(const engine::Collision& c) override {
    if (c.gameObject->CompareTag("Player")) times.push_back(scene().time().time);
  }
  std::vector<double> times;
};

TEST_F(ActorScene, TemporaryGroundVanishesAfterATouchAndOverlappingRunsAreNotMerged) {
  engine::GameObject& ground = Box("TerrainTemporary", nullptr, {4, 1, 4}, false);
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<TerrainTemporary>();
  auto& contacts = ground.AddComponent<ContactTimes>();
  engine::GameObject& ball = Ball({0, 0.5f, 0}, true);
  PlayUntil(0.9);
  ASSERT_EQ(contacts.times.size(), 1u);
  // A hop: the ball leaves the ground and touches it again about a second after the first touch.
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 1, 0});
  PlayUntil(1.3);
  ASSERT_EQ(contacts.times.size(), 2u);
  const double first = contacts.times[0];
  EXPECT_GT(contacts.times[1] - first, 0.9);

  struct Sample {
    double t;
    bool shown;
  };
  // The second run hides hidden ground and shows shown ground: hidden from 1.5 s to 3.5 s only.
  const double second = contacts.times[1];
  for (Sample s : {Sample{first + 1.45, true}, Sample{first + 1.55, false}, Sample{second + 1.55, false},
                   Sample{first + 3.45, false}, Sample{first + 3.55, true}, Sample{second + 3.55, true}}) {
    PlayUntil(s.t);
    EXPECT_EQ(ground.activeSelf(), s.shown) << "at " << s.t << " s";
  }
}

TEST_F(ActorScene, TemporaryGroundFlashesEverFasterUntilItGoesThenLooksAsBefore) {
  engine::GameObject& ground = Box("TerrainTemporary", nullptr, {4, 1, 4}, false);
  ground.transform().SetPosition({0, -0.5f, 0});
  auto& renderer = ground.AddComponent<engine::MeshRenderer>();
  renderer.SetMaterial(engine::Material::Lit({1.0f, 0.5f, 0.1f, 1.0f}));
  ground.AddComponent<TerrainTemporary>();
  auto& contacts = ground.AddComponent<ContactTimes>();
  Ball({0, 0.5f, 0}, true);
  PlayUntil(0.3);
  ASSERT_EQ(contacts.times.size(), 1u);
  const double touch = contacts.times[0];
  // Count the swings towards the glow in the first and in the last half second of the warning.
  auto blinks = [&](double from, double to) {
    int count = 0;
    bool lit = false;
    while (Now() < to) {
      Frame();
      if (Now() < from) continue;
      bool now = renderer.color().y > 0.7f;
      count += now && !lit;
      lit = now;
    }
    return count;
  };
  int early = blinks(touch + 0.0, touch + 0.5);
  int late = blinks(touch + 0.95, touch + 1.45);
  EXPECT_GE(early, 1);
  EXPECT_GT(late, early) << "the flashing quickens as the tile is about to go";
  PlayUntil(touch + 3.6);
  ASSERT_TRUE(ground.activeSelf());
  EXPECT_EQ(renderer.color(), renderer.material()->color) << "back in its own colour";
}

TEST_F(ActorScene, TemporaryGroundIgnoresAnythingButTheBall) {
  engine::GameObject& ground = Box("TerrainTemporary", nullptr, {4, 1, 4}, false);
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<TerrainTemporary>();
  Ball({0, 0.5f, 0}, true).SetTag("Untagged");
  PlayUntil(2);
  EXPECT_TRUE(ground.activeSelf());
}

}  // namespace
}  // namespace actors_test
