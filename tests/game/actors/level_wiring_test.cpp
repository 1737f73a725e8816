// The wiring of a level's direct children by name.
#include <stdexcept>

#include "actor_scene.h"
#include "engine/physics/hinge_joint.h"
#include "game/actors/coin.h"
#include "game/actors/hammer.h"
#include "game/actors/hinge_platform.h"
#include "game/actors/key.h"
#include "game/actors/save_point.h"
#include "game/actors/spawner_gravity.h"
#include "game/actors/terrain_temporary.h"
#include "game/actors/trampoline.h"
#include "game/core/game_object_holder.h"
#include "game/flow/level_data.h"

namespace actors_test {
namespace {

// Builds a level root with bare named children and lets LevelData::Link add the components by
// name. Children must be created before Link runs, since it wires what it finds under root at that
// moment.
class LevelWiringTest : public ActorScene {
 protected:
  LevelWiringTest() {
    // The prefab's own offset, 45 degree turn and scale of 2 all differ from what a wired coin
    // should have, so the pickup test can tell that Link sets all three.
    GameObjectHolder::Instance().levelCoin = Prefab(R"({"name": "CollectableCoin",
        "transform": {"position": [5, 5, 5], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
        "children": [{"name": "Container", "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    GameObjectHolder::Instance().heart = Prefab(R"({"name": "heart"})");
    root = &scene.CreateObject("Level");
  }
  // Without a parent given, the child goes straight under root, where Link looks for the names it
  // knows.
  engine::GameObject& Child(const char* name, engine::GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent : root);
  }
  void Link() { root->AddComponent<LevelData>().Link(); }
  engine::GameObject* root = nullptr;
};

// Of the four objects only the Hammer0 directly under root qualifies: hammer0 differs in case, and
// the other Hammer0 sits one level too deep, inside Group.
TEST_F(LevelWiringTest, OnlyDirectChildrenWithTheExactNameAreWired) {
  engine::GameObject& hammer = Child("Hammer0");
  engine::GameObject& lower = Child("hammer0");
  engine::GameObject& group = Child("Group");
  engine::GameObject& grandchild = Child("Hammer0", &group);
  Link();
  EXPECT_EQ(hammer.GetComponents<Hammer>().size(), 1u);
  EXPECT_EQ(lower.GetComponent<Hammer>(), nullptr);
  EXPECT_EQ(grandchild.GetComponent<Hammer>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Hammer>().size(), 1u);
}

// What one hammer name stands for; degrees becomes the y part of the hammer's angle, its sign the
// direction of the turn.
struct HammerRow {
  const char* name;
  float degrees;
  int type;
  float time;
};

TEST_F(LevelWiringTest, HammersTrampolinesAndSpawnersTakeTheValuesOfTheirNames) {
  // Several names begin with another whole name, so a match by prefix would give wrong values:
  // Hammer00 would take Hammer0's 30 degrees instead of -30, and TrampolineBigBig the power 15 or
  // 20 instead of 30.
  const HammerRow hammers[] = {{"Hammer2L", 15, 2, 1},
                               {"Hammer2R", -15, 2, 1},
                               {"Hammer0", 30, 0, 2.5f},
                               {"Hammer00", -30, 0, 2.5f},
                               {"Hammer1", 360, 1, 3}};
  for (const HammerRow& row : hammers) Child(row.name);
  const std::pair<const char*, float> trampolines[] = {
      {"Trampoline", 15}, {"TrampolineBig", 20}, {"TrampolineBigBig", 30}};
  for (auto& [name, power] : trampolines) Box(name, root);
  Child("Object Spawner");
  Child("TerrainTemporary");
  Link();

  for (const HammerRow& row : hammers) {
    SCOPED_TRACE(row.name);
    Hammer* hammer = root->FindChild(row.name)->GetComponent<Hammer>();
    ASSERT_NE(hammer, nullptr);
    ExpectNear(hammer->angle, {0, row.degrees, 0}, 0);
    EXPECT_EQ(hammer->type, row.type);
    EXPECT_FLOAT_EQ(hammer->time, row.time);
  }
  for (auto& [name, power] : trampolines) {
    Trampoline* trampoline = root->FindChild(name)->GetComponent<Trampoline>();
    ASSERT_NE(trampoline, nullptr) << name;
    EXPECT_FLOAT_EQ(trampoline->power, power) << name;
  }
  SpawnerGravity* spawner = root->FindChild("Object Spawner")->GetComponent<SpawnerGravity>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_FLOAT_EQ(spawner->interval, 2);
  EXPECT_FLOAT_EQ(spawner->power, 3);
  EXPECT_NE(root->FindChild("TerrainTemporary")->GetComponent<TerrainTemporary>(), nullptr);
}

TEST_F(LevelWiringTest, PickupsSavePointsAndPlatforms) {
  engine::GameObject& spawnpoint = Box("Spawnpoint", root);
  // The children a SavePoint keeps as _rayOn, _sparkOn and _sparkOff.
  for (const char* name : {"RayOn", "Sparkles On", "Sparkles Off"}) Child(name, &spawnpoint);
  engine::GameObject& container = Child("CollectableContainer");
  // A tilt for Link to clear; the container is expected to stand at zero rotation afterwards.
  container.transform().SetLocalRotation(engine::math::Euler(10, 20, 30));
  engine::GameObject& key = Child("CollectableKey");
  engine::GameObject& keyContainer = Box("KeyContainer", &key);
  engine::GameObject& hinge = Child("Hinge Platform");
  Box("mount collider", &Child("Frame", &hinge), glm::vec3(1), false);
  engine::GameObject& platformParent = Child("PlatformParent", &hinge);
  Box("deck", &platformParent, {4, 0.2f, 4}, false);
  engine::GameObject& balance = Box("Balance Platform", root, {4, 0.2f, 4}, false);
  // Starts kinematic, so the later check that it is not proves that Link released it to physics.
  balance.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  Link();

  EXPECT_NE(spawnpoint.GetComponent<SavePoint>(), nullptr);

  ExpectNear(engine::math::EulerAngles(container.transform().localRotation()), glm::vec3(0), 1e-3f);
  ASSERT_EQ(container.childCount(), 1);
  engine::GameObject& coin = *container.child(0);
  EXPECT_EQ(coin.name(), "CollectableCoin(Clone)");
  ASSERT_NE(coin.GetComponent<Coin>(), nullptr);
  EXPECT_EQ(coin.GetComponent<Coin>()->_container, coin.FindChild("Container"));
  // The coin sits one unit above its container, whatever the prefab's [5, 5, 5] says.
  ExpectNear(coin.transform().localPosition(), {0, 1, 0}, 1e-6f);
  ExpectNear(coin.transform().localScale(), glm::vec3(1), 1e-6f);
  ExpectNear(engine::math::EulerAngles(coin.transform().localRotation()), glm::vec3(0), 1e-3f);

  // The key component belongs on the inner container, not on the level's direct child.
  EXPECT_EQ(key.GetComponent<Key>(), nullptr);
  EXPECT_NE(keyContainer.GetComponent<Key>(), nullptr);

  auto* mountBody = hinge.FindDeep("mount collider")->GetComponent<engine::Rigidbody>();
  ASSERT_NE(mountBody, nullptr);
  // The mount is held fixed while PlatformParent is left to physics, and the joint ties the second
  // to the first.
  EXPECT_TRUE(mountBody->isKinematic());
  ASSERT_NE(platformParent.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FALSE(platformParent.GetComponent<engine::Rigidbody>()->isKinematic());
  auto* joint = platformParent.GetComponent<engine::HingeJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), mountBody);

  EXPECT_FALSE(balance.GetComponent<engine::Rigidbody>()->isKinematic());
  auto* tilt = balance.GetComponent<engine::HingeJoint>();
  ASSERT_NE(tilt, nullptr);
  // No partner body, unlike the hinge platform, whose joint names its mount.
  EXPECT_EQ(tilt->connectedBody(), nullptr);
  EXPECT_TRUE(tilt->useLimits());
  EXPECT_FLOAT_EQ(tilt->limits().min, -30);
  EXPECT_FLOAT_EQ(tilt->limits().max, 30);
  EXPECT_FLOAT_EQ(tilt->limits().bounciness, 0);
  EXPECT_FLOAT_EQ(tilt->limits().bounceMinVelocity, 0);
  EXPECT_FLOAT_EQ(tilt->limits().contactDistance, 0);

  // The hinged platforms hang on under gravity; the balance platform tilts no further than its limits.
  Box("weight", &balance, glm::vec3(0.5f), false).transform().SetLocalPosition({0, 0, 1.8f});
  PlayUntil(3);
  // One degree of slack over the 30 degree limit, as the simulated joint may overshoot slightly.
  EXPECT_LE(std::abs(tilt->angle()), 31);
}

// KeyContainer is present here but two levels below CollectableKey, under Elsewhere, so a lookup
// among direct children misses it and Link throws instead of leaving the key unwired.
TEST_F(LevelWiringTest, AKeyWithoutItsContainerFailsTheLink) {
  Box("KeyContainer", &Child("Elsewhere", &Child("CollectableKey")));
  EXPECT_THROW(Link(), std::runtime_error);
}

}  // namespace
}  // namespace actors_test
