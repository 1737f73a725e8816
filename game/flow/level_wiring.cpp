// The wiring of a level's direct children by name.
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "engine/assets/instantiate.h"
#include "engine/math/euler.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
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

namespace {

using Wiring = std::function<void(engine::GameObject&)>;

// The numbers are captured by value because the table keeps the closure long after this call.
// AddHammer(15, 2, 1) yields a hammer with angle kUp * 15, type 2 and time 1.
Wiring AddHammer(float degrees, int type, float time) {
  return [=](engine::GameObject& child) {
    Hammer& hammer = child.AddComponent<Hammer>();
    hammer.angle = engine::math::kUp * degrees;
    hammer.type = type;
    hammer.time = time;
  };
}

Wiring AddTrampoline(float power) {
  return [=](engine::GameObject& child) { child.AddComponent<Trampoline>().power = power; };
}

// For behaviours that keep their component's own defaults: "Trampoline" keeps its built-in power,
// while the two bigger ones are given 20 and 30.
template <class T>
Wiring Add() {
  return [](engine::GameObject& child) { child.AddComponent<T>(); };
}

void WireCoin(engine::GameObject& child) {
  // glm::quat takes w first, so this is the identity: any rotation set in the asset is dropped.
  child.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  const PrefabRef& coin = GameObjectHolder::Instance().levelCoin;
  // Without the template the container stays empty and the rest of the level is still wired.
  if (!coin) {
    engine::Log("CollectableContainer: the coin template is not loaded");
    return;
  }
  engine::GameObject& copy = engine::Instantiate(child.scene(), *coin, &child);
  copy.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  // One unit above the container's origin; position, rotation and scale all replace what the
  // template carried.
  copy.transform().SetLocalPosition({0, 1, 0});
  copy.transform().SetLocalScale(glm::vec3(1));
  // The component sits on the copy, so the progress watch follows the copy and not its container.
  copy.AddComponent<Coin>();
}

void WireBalancePlatform(engine::GameObject& child) {
  engine::Rigidbody* body = child.GetComponent<engine::Rigidbody>();
  // A body that came with the asset is kept with its settings; one is added only when there is
  // none.
  if (!body) body = &child.AddComponent<engine::Rigidbody>();
  // A kinematic body would not respond to forces, so the platform could not tilt under a load.
  body->SetIsKinematic(false);
  auto& joint = child.AddComponent<engine::HingeJoint>();
  joint.SetUseLimits(true);
  // The joint turns between -30 and 30 and stops at either end without bouncing.
  engine::JointLimits limits;
  limits.min = -30;
  limits.max = 30;
  limits.bounciness = 0;
  limits.bounceMinVelocity = 0;
  limits.contactDistance = 0;
  joint.SetLimits(limits);
}

void WireKey(engine::GameObject& child) {
  engine::GameObject* container = child.FindChild("KeyContainer");
  // The throw passes through Link, so the children after this one stay unwired.
  if (!container) throw std::runtime_error("CollectableKey without a KeyContainer: " + child.HierarchyPath());
  container->AddComponent<Key>();
}

const std::unordered_map<std::string_view, Wiring>& Table() {
  // Built on the first call and kept from then on. The string_view keys are sound because they
  // point at literals, which last as long as the program; a key made from a temporary string would
  // dangle.
  static const std::unordered_map<std::string_view, Wiring> table{
      {"Spawnpoint", Add<SavePoint>()},
      {"CollectableContainer", WireCoin},
      {"Hammer2L", AddHammer(15, 2, 1)},
      {"Hammer2R", AddHammer(-15, 2, 1)},
      {"Hammer0", AddHammer(30, 0, 2.5f)},
      {"Hammer00", AddHammer(-30, 0, 2.5f)},
      {"Hammer1", AddHammer(360, 1, 3)},
      {"Hinge Platform", Add<HingePlatform>()},
      {"Trampoline", Add<Trampoline>()},
      {"TrampolineBig", AddTrampoline(20)},
      {"TrampolineBigBig", AddTrampoline(30)},
      {"Balance Platform", WireBalancePlatform},
      {"Object Spawner",
       [](engine::GameObject& child) { child.AddComponent<SpawnerGravity>().interval = 2; }},
      {"TerrainTemporary", Add<TerrainTemporary>()},
      {"CollectableKey", WireKey},
  };
  return table;
}

}  // namespace

// The name has to match a key exactly, spaces and case included; a child with another name is left
// as it is, without a log line.
void LevelData::LinkByName(engine::GameObject& child) {
  const auto& table = Table();
  if (auto it = table.find(child.name()); it != table.end()) it->second(child);
}
