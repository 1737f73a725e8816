/*
 * Puts the ball into a save point's trigger and follows what changes: the level's born position
 * and facing, the lights and the sound. The fixture sets up the heart prefab, the level and the
 * named children before it adds SavePoint, which takes its lights from those children and carries
 * a heart made from the prefab.
 */
#include "game/actors/save_point.h"

#include "actor_scene.h"
#include "engine/platform/log.h"
#include "game/actors/heart.h"
#include "game/core/game_object_holder.h"
#include "game/flow/level_data.h"

namespace actors_test {
namespace {

class SavePointTest : public ActorScene {
 protected:
  SavePointTest() {
    GameObjectHolder::Instance().heart = Prefab(
        R"({"name": "heart", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3}]})");
    engine::GameObject& root = scene.CreateObject("Level");
    level = &root.AddComponent<LevelData>();
    point = &Box("Spawnpoint", &root, glm::vec3(2));
    point->transform().SetPosition({3, 0, 20});
    point->transform().SetRotation(engine::math::Euler(0, 0, 30));  // tilted, so its up is not world up
    for (const char* name : {"RayOn", "Sparkles On", "Sparkles Off"}) scene.CreateObject(name, point);
    // Sets the look of an unused point, since ExpectActive(false) is checked before any ball has
    // entered.
    point->FindChild("RayOn")->SetActive(false);
    point->FindChild("Sparkles On")->SetActive(false);
    save = &point->AddComponent<SavePoint>();
  }
  void ExpectActive(bool active) {
    EXPECT_EQ(save->_rayOn->activeSelf(), active);
    EXPECT_EQ(save->_sparkOn->activeSelf(), active);
    EXPECT_EQ(save->_sparkOff->activeSelf(), !active);
  }
  LevelData* level = nullptr;
  engine::GameObject* point = nullptr;
  SavePoint* save = nullptr;
};

TEST_F(SavePointTest, CarriesAHeartOneUnitAboveUprightAndAKinematicBody) {
  EXPECT_EQ(save->_rayOn, point->FindChild("RayOn"));
  EXPECT_EQ(save->_sparkOff, point->FindChild("Sparkles Off"));
  EXPECT_TRUE(point->GetComponent<engine::Rigidbody>()->isKinematic());
  engine::GameObject* heart = point->FindChild("heart(Clone)");
  ASSERT_NE(heart, nullptr);
  EXPECT_NE(heart->GetComponent<Heart>(), nullptr);
  // World up, not the point's own: one unit along its tilted up would put the heart at about x
  // 2.5, y 0.87.
  ExpectNear(heart->transform().position(), {3, 1, 20}, 1e-4f);
  ExpectNear(heart->transform().up(), {0, 1, 0}, 1e-4f);
  ExpectActive(false);
}

TEST_F(SavePointTest, EveryEntryOfTheBallMovesTheBornPointHereAndLightsItUp) {
  engine::LogCapture log;
  engine::GameObject& ball = Ball({3, 0, 20});
  int plays = Plays();
  Frame();
  Frame();
  EXPECT_TRUE(log.Contains("save"));
  ExpectNear(level->bornPosition, point->transform().position(), 1e-4f);
  ExpectNear(level->bornFace, point->transform().up(), 1e-4f);
  // The cosine of the 30 degree tilt is about 0.87; a plain world up would give 1 and fail here.
  EXPECT_LT(level->bornFace.y, 0.9f);
  EXPECT_EQ(Plays(), plays + 1);
  ExpectActive(true);

  // Out and back in: saved again, sound again.
  level->bornPosition = glm::vec3(0);
  // Ten units off is clear of the 2 unit box, so coming back counts as a new entry. Leaving adds
  // no sound, as the total of plays + 2 shows.
  ball.GetComponent<engine::Rigidbody>()->SetPosition({3, 0, 30});
  Frame();
  Frame();
  ball.GetComponent<engine::Rigidbody>()->SetPosition({3, 0, 20});
  Frame();
  Frame();
  EXPECT_EQ(Plays(), plays + 2);
  ExpectNear(level->bornPosition, point->transform().position(), 1e-4f);

  level->ResetLevelPoint();
  ExpectActive(false);
}

TEST_F(SavePointTest, OnlyThePlayerSaves) {
  // Same place as the ball that saves; only the tag differs.
  Ball({3, 0, 20}).SetTag("Untagged");
  Frame();
  Frame();
  ExpectNear(level->bornPosition, glm::vec3(0), 1e-6f);
  ExpectActive(false);
}

}  // namespace
}  // namespace actors_test
