/*
 * Checks components that level assets can name in their JSON, and how two of them move. The first
 * tests load prefabs and follow the fields into live components, or see a wrong field refused. The
 * later ones add MovingPlatform and FixCar by hand and sample their transforms as frames are
 * played.
 */
#include "game/actors/register_game_components.h"

#include "actor_scene.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/instantiate.h"
#include "game/actors/fix_car.h"
#include "game/actors/moving_platform.h"
#include "game/actors/moving_platform_delay.h"
#include "game/actors/spawner_fast.h"

namespace actors_test {
namespace {

TEST_F(ActorScene, LevelAssetsCarryTheirObjectsWithTheirFields) {
  auto prefab = Prefab(R"({"name": "Level", "children": [
      {"name": "Mover", "components": [{"type": "Rigidbody", "isKinematic": true},
          {"type": "MovingPlatform", "oldPosition": [1, 2, 3], "targetPosition": [4, 5, 6], "time": 2.5}]},
      {"name": "Lift", "components": [{"type": "MovingPlatformDelay", "oldPosition": [0, 0, 0],
          "targetPosition": [0, 3, 0], "time": 1.5, "delay": 0.25, "stay": 0.75}]},
      {"name": "Cannon", "components": [{"type": "SpawnerFast", "interval": 3, "delay": 1, "motionTime": 4}],
          "children": [{"name": "Portal Start"}, {"name": "Portal End"}]},
      {"name": "Car", "components": [{"type": "FixCar"}]}]})");
  // The fields are checked on the instance with no frame played, so they must be in place when
  // Instantiate returns.
  engine::GameObject& level = engine::Instantiate(scene, *prefab);
  auto* mover = level.FindChild("Mover")->GetComponent<MovingPlatform>();
  ASSERT_NE(mover, nullptr);
  ExpectNear(mover->oldPosition, {1, 2, 3}, 0);
  ExpectNear(mover->targetPosition, {4, 5, 6}, 0);
  EXPECT_FLOAT_EQ(mover->time, 2.5f);
  auto* lift = level.FindChild("Lift")->GetComponent<MovingPlatformDelay>();
  ASSERT_NE(lift, nullptr);
  ExpectNear(lift->targetPosition, {0, 3, 0}, 0);
  EXPECT_FLOAT_EQ(lift->time, 1.5f);
  EXPECT_FLOAT_EQ(lift->delay, 0.25f);
  EXPECT_FLOAT_EQ(lift->stay, 0.75f);
  auto* cannon = level.FindChild("Cannon")->GetComponent<SpawnerFast>();
  ASSERT_NE(cannon, nullptr);
  EXPECT_FLOAT_EQ(cannon->interval, 3);
  EXPECT_FLOAT_EQ(cannon->delay, 1);
  EXPECT_FLOAT_EQ(cannon->motionTime, 4);
  // Not a field in the JSON: the component finds its child Portal End by itself.
  EXPECT_EQ(cannon->endTrans, &level.FindPath("Cannon/Portal End")->transform());
  EXPECT_NE(level.FindChild("Car")->GetComponent<FixCar>(), nullptr);
}

TEST_F(ActorScene, AMisspelledFieldFailsTheAsset) {
  // The field is stay, not stays. Prefab itself throws, before anything is instantiated.
  EXPECT_THROW(Prefab(R"({"name": "Lift", "components": [{"type": "MovingPlatformDelay", "stays": 1}]})"),
               engine::AssetError);
}

TEST_F(ActorScene, MovingPlatformTravelsThroughBothEndsForEver) {
  engine::GameObject& level = scene.CreateObject("Level");
  // The parent's offset shows that the end points are in parent space: x 0 to 6 comes out at world
  // z 50.
  level.transform().SetPosition({0, 0, 50});
  engine::GameObject& platform = Box("Mover", &level, glm::vec3(1), false);
  platform.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  auto& mover = platform.AddComponent<MovingPlatform>();
  mover.oldPosition = {0, 0, 0};
  mover.targetPosition = {6, 0, 0};
  mover.time = 1;
  PlayUntil(0.5);
  ExpectNear(platform.transform().position(), {3, 0, 50}, 0.5f);
  PlayUntil(1.1);  // slow at the ends, so just past the turn it is still there
  ExpectNear(platform.transform().position(), {6, 0, 50}, 0.15f);
  // Each leg takes 1 s, so at 2.1 s the platform has just turned at the start, and at 3.1 s at the
  // far end again.
  PlayUntil(2.1);
  ExpectNear(platform.transform().position(), {0, 0, 50}, 0.15f);
  PlayUntil(3.1);
  ExpectNear(platform.transform().position(), {6, 0, 50}, 0.15f);
}

TEST_F(ActorScene, FixCarKeepsOnlyTheParentsTurnAboutTheVertical) {
  engine::GameObject& carrier = scene.CreateObject("Carrier");
  // The parent leans as well as turns; only its heading should reach the car.
  carrier.transform().SetRotation(engine::math::Euler(25, 60, -15));
  engine::GameObject& car = scene.CreateObject("Car", &carrier);
  car.AddComponent<FixCar>();
  Frame();
  ExpectNear(car.transform().up(), {0, 1, 0}, 1e-4f);
  // The parent's forward laid flat and brought back to length 1, so the dot product below is the
  // cosine of the angle between the headings; 0.99 allows about 8 degrees.
  glm::vec3 ahead =
      glm::normalize(glm::vec3(carrier.transform().forward().x, 0, carrier.transform().forward().z));
  EXPECT_GT(glm::dot(car.transform().forward(), ahead), 0.99f);
}

}  // namespace
}  // namespace actors_test
