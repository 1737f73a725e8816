// The game's shipped content: every prefab and material loads through the asset store, and the
// levels, balls and level objects carry what the game finds in them by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/physics/colliders.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_components.h"

namespace {

namespace fs = std::filesystem;
// Asset keys are paths relative to this folder, so a key itself begins with "Assets/" or
// "Resources/".
const fs::path kAssets = fs::path(ROLLCHAIN_SOURCE_DIR) / "assets";

// Game component types the content names; a stand-in takes any fields until the real type is
// registered, so these tests check the assets and not the behaviour.
constexpr const char* kGameTypes[] = {
    "MovingPlatform", "MovingPlatformDelay", "SpawnerFast", "FixCar", "Ball", "BallRotationFix", "CameraCtrl",
    "GameSceneLauncher", "PhotoStudio", "ConfettiThrow",
    // page windows
    "BaseWindow", "MainPanel", "SetPanel", "GameRunningPanel", "SelectBallPanel", "VideoCoin", "GiftPanel",
    "PasslvPanel", "BoxPanel", "TopUI", "ScrollText", "DefeatPanel", "TrialPanel", "Loading", "PausePanel"};

// One class per index into kGameTypes, because the registry takes a distinct C++ type for each
// name it registers.
template <int I>
class StandIn : public engine::Component {
 public:
  std::string_view typeName() const override { return kGameTypes[I]; }
  void Deserialize(const nlohmann::json&) override {}
};

// The fold runs once for each index. The registry is global while the fixture is built anew for
// every test, so the lookup keeps a name from being registered twice and leaves a real type in
// place if there is one.
template <int... I>
void RegisterStandIns(std::integer_sequence<int, I...>) {
  auto& registry = engine::ComponentRegistry::Global();
  ((registry.Lookup(kGameTypes[I]) ? void() : registry.Register<StandIn<I>>(kGameTypes[I])), ...);
}

bool Has(const engine::GameObject& o, std::string_view type) {
  for (auto& c : o.components())
    if (c->typeName() == type) return true;
  return false;
}

// Visits the object itself first, then its whole subtree, parents before their children.
template <class F>
void Walk(const engine::GameObject& o, F&& f) {
  f(o);
  for (auto& c : o.children()) Walk(*c, f);
}

// Looks one level down only, unlike FindDeep, and returns the first match or null. The parent owns
// the result, so the pointer ends with the level it came from.
engine::GameObject* Direct(const engine::GameObject& o, std::string_view name) {
  for (auto& c : o.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

// Looks at the object's own colliders only, so a trigger on a child does not count.
bool HasTrigger(const engine::GameObject& o) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && col->isTrigger()) return true;
  return false;
}

// Not the opposite of HasTrigger: an object with both kinds of collider passes both, and one with
// no collider passes neither.
bool HasSolidCollider(const engine::GameObject& o) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && !col->isTrigger()) return true;
  return false;
}

// For example, assets/Assets/MyGame/Prefabs/Game/heart.prefab becomes
// "Assets/MyGame/Prefabs/Game/heart.prefab", with forward slashes on every platform.
std::string KeyOf(const fs::path& p) { return fs::relative(p, kAssets).generic_string(); }

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() : store(kAssets) {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterRenderAssetLoaders(store);
    engine::ui::RegisterUiComponents();  // pages are prefabs too
    RegisterStandIns(std::make_integer_sequence<int, std::size(kGameTypes)>{});
    scene.SetService(&store);
  }
  // The scene owns the new object, and each call adds another copy that stays there until it is
  // destroyed or the fixture ends.
  engine::GameObject& Make(const std::string& key) {
    return engine::Instantiate(scene, *store.Load<engine::Prefab>(key));
  }
  static std::string LevelKey(int n) {
    char buf[64];
    // Level 2 gives "Assets/MyGame/Prefabs/pre_levels/002_v01.prefab" and level 3 gives
    // "Assets/MyGame/Prefabs/levels/003_v01.prefab". The longer form is 47 characters, within the
    // 64-byte buffer.
    std::snprintf(buf, sizeof buf, "Assets/MyGame/Prefabs/%s/%03d_v01.prefab",
                  n <= 2 ? "pre_levels" : "levels", n);
    return buf;
  }

  // Declared before the scene, which is given a pointer to it: members are destroyed in reverse
  // order, so the store outlives the scene.
  engine::AssetStore store;
  engine::Scene scene;
};

TEST_F(ContentTest, EveryPrefabAndMaterialLoads) {
  int prefabs = 0, materials = 0;
  for (auto& e : fs::recursive_directory_iterator(kAssets / "Assets/MyGame")) {
    if (!e.is_regular_file()) continue;
    const std::string key = KeyOf(e.path());
    SCOPED_TRACE(key);
    if (e.path().extension() == ".prefab") {
      // EXPECT rather than ASSERT, so one run lists every broken file, each named by the trace
      // above. Prefabs are instantiated as well as loaded.
      EXPECT_NO_THROW(Make(key));
      ++prefabs;
    } else if (e.path().extension() == ".mat") {
      EXPECT_NO_THROW(store.Load<engine::Material>(key));
      ++materials;
    }
  }
  // A floor of 115, not an exact count: new prefabs may be added freely, but a walk that finds too
  // few files cannot pass unnoticed.
  EXPECT_GE(prefabs, 83 + 25 + 6 + 1);
  EXPECT_GT(materials, 25);
  EXPECT_EQ(store.Load<engine::Material>("Assets/MyGame/Prefabs/Game/Skybox_City_White.mat")->shader,
            engine::ShaderKind::kSkybox);
}

TEST_F(ContentTest, LevelsCarryMarkersGroundSavePointsAndEveryObjectKind) {
  const int ground = engine::layers::NameToLayer("Terrain Static");
  // Collected over all the levels and checked after the loop, since a single level need not hold
  // every kind of object.
  std::set<std::string> names;
  std::set<std::string> kinds;
  for (int n = 1; n <= 83; ++n) {
    SCOPED_TRACE(LevelKey(n));
    engine::GameObject& level = Make(LevelKey(n));
    // ASSERT, because the markers are dereferenced just below; a level without one ends the test
    // there and the later levels go unchecked.
    ASSERT_NE(Direct(level, "Dummy Start"), nullptr);
    ASSERT_NE(Direct(level, "Dummy Finish"), nullptr);
    const glm::vec3 start = Direct(level, "Dummy Start")->transform().localPosition();
    const glm::vec3 finish = Direct(level, "Dummy Finish")->transform().localPosition();
    EXPECT_LT(glm::length(start), 1.0f);
    // The course runs along z: a start at 0.5 and a finish at 100 make 99.5, inside the allowed 60
    // to 220.
    EXPECT_GE(finish.z - start.z, 60.0f);
    EXPECT_LE(finish.z - start.z, 220.0f);

    int groundPieces = 0, savePoints = 0;
    for (auto& child : level.children()) {
      names.insert(child->name());
      // Both conditions are needed: a piece on the ground layer without a solid collider would let
      // the ball fall through.
      if (child->layer() == ground && HasSolidCollider(*child)) ++groundPieces;
      if (child->name() == "Spawnpoint") {
        ++savePoints;
        EXPECT_TRUE(HasTrigger(*child));
        for (const char* part : {"RayOn", "Sparkles On", "Sparkles Off"})
          EXPECT_NE(child->FindDeep(part), nullptr) << part;
      }
      if (child->name() == "CollectableKey") {
        // The key's trigger sits on its container child, so the key's own colliders are not asked.
        auto* container = Direct(*child, "KeyContainer");
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(HasTrigger(*container));
      }
      // A prefix match, so it also takes in TrampolineBig and TrampolineBigBig.
      if (child->name().rfind("Trampoline", 0) == 0) {
        EXPECT_TRUE(HasTrigger(*child));
        // For a unit direction, a y above 0.3 means it points more than about 17 degrees above the
        // horizontal.
        EXPECT_GT(child->transform().forward().y, 0.3f) << "launches upwards";
      }
      if (child->name().rfind("Hammer", 0) == 0) {
        auto* body = child->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is moved by code and not by forces, so a ball's hit cannot push the
        // hammer away.
        EXPECT_TRUE(body->isKinematic());
      }
      if (child->name() == "Hinge Platform") {
        EXPECT_NE(child->FindDeep("mount collider"), nullptr);
        EXPECT_NE(child->FindDeep("PlatformParent"), nullptr);
      }
      if (child->name() == "Balance Platform") {
        auto* body = child->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
      }
      if (Has(*child, "SpawnerFast")) {
        EXPECT_NE(Direct(*child, "Portal Start"), nullptr);
        EXPECT_NE(Direct(*child, "Portal End"), nullptr);
      }
      if (Has(*child, "MovingPlatform") || Has(*child, "MovingPlatformDelay")) {
        auto* body = child->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
      }
      // Searches the whole subtree, because these objects may be nested below the level's direct
      // children.
      Walk(*child, [&](const engine::GameObject& o) {
        if (o.tag() == "Pipe") kinds.insert("Pipe");
        for (const char* type : {"MovingPlatform", "MovingPlatformDelay", "SpawnerFast"})
          if (Has(o, type)) kinds.insert(type);
        if (Has(o, "FixCar")) {
          kinds.insert("FixCar");
          // A FixCar has to hang directly under a moving platform. The parent is tested first, as
          // a root object has none to dereference.
          EXPECT_TRUE(o.parent() &&
                      (Has(*o.parent(), "MovingPlatform") || Has(*o.parent(), "MovingPlatformDelay")));
        }
      });
    }
    EXPECT_GT(groundPieces, 0);
    EXPECT_GE(savePoints, 1);
    EXPECT_LE(savePoints, 3);
    // Removed at once so that 83 levels do not pile up in the scene. `names` and `kinds` hold
    // copies of the strings and stay valid.
    scene.DestroyImmediate(level);
  }
  for (const char* name :
       {"Hammer2L", "Hammer2R", "Hammer0", "Hammer00", "Hammer1", "Hinge Platform", "Trampoline",
        "TrampolineBig", "TrampolineBigBig", "Balance Platform", "Object Spawner", "TerrainTemporary",
        "Spawnpoint", "CollectableContainer", "CollectableKey"})
    EXPECT_TRUE(names.count(name)) << name;
  for (const char* kind : {"Pipe", "MovingPlatform", "MovingPlatformDelay", "SpawnerFast", "FixCar"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST_F(ContentTest, BallsFollowTheShopTable) {
  std::ifstream shop(kAssets / "Resources/Shop.txt");
  std::string line;
  // The first three lines are skipped and the balls start on the fourth. If the file cannot be
  // read, no line follows and the count at the end fails.
  for (int skip = 0; skip < 3; ++skip) std::getline(shop, line);
  int count = 0;
  while (std::getline(shop, line)) {
    if (line.empty()) continue;
    std::vector<std::string> cols;
    size_t at = 0;
    // Empty columns are kept so the later indices hold: "7", tab, tab, "x" gives "7", "" and "x".
    // The last column has no tab after it and is added after the loop.
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
      cols.push_back(line.substr(at, tab - at));
    cols.push_back(line.substr(at));
    // Column 6, the seventh, names the ball's prefab, so a shorter row must stop here before it is
    // read.
    ASSERT_GE(cols.size(), 7u);
    const int id = std::stoi(cols[0]);
    SCOPED_TRACE(cols[6]);
    engine::GameObject& ball = Make("Assets/MyGame/Prefabs/balls/" + cols[6] + ".prefab");
    ++count;
    EXPECT_EQ(ball.tag(), "Player");
    auto* body = ball.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 5.0f);
    auto* sphere = ball.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_TRUE(Has(ball, "Ball"));
    ASSERT_FALSE(ball.children().empty());
    // The first child is taken as the model, so the order of a ball prefab's children matters.
    const engine::GameObject& model = *ball.children().front();
    EXPECT_TRUE(Has(model, "BallRotationFix"));
    if (id == 1017 || id == 1022) {
      EXPECT_FALSE(model.children().empty());
    }
  }
  // Guards against a table cut short, which would otherwise pass with fewer balls checked.
  EXPECT_EQ(count, 25);
}

TEST_F(ContentTest, LevelObjectsHaveTheirParts) {
  engine::GameObject& gate = Make("Assets/MyGame/Prefabs/Game/FinishGate.prefab");
  ASSERT_NE(gate.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(gate.GetComponent<engine::Rigidbody>()->isKinematic());
  // ASSERT ends the test at the first missing part, so the lines below may dereference these
  // children without asking again.
  for (const char* part : {"gate_ring", "BlockCollider", "ParticleSystem", "trigger line", "Terrain Normal"})
    ASSERT_NE(Direct(gate, part), nullptr) << part;
  EXPECT_TRUE(HasSolidCollider(*Direct(gate, "BlockCollider")));
  EXPECT_TRUE(HasTrigger(*Direct(gate, "trigger line")));
  EXPECT_EQ(Direct(gate, "Terrain Normal")->layer(), engine::layers::NameToLayer("Terrain Static"));
  // The next level's ball is born on this floor, so it must sit at floor height.
  EXPECT_FLOAT_EQ(Direct(gate, "Terrain Normal")->transform().localPosition().y, 0.0f);

  engine::GameObject& coin = Make("Assets/MyGame/Prefabs/Game/CollectableCoin.prefab");
  EXPECT_NE(coin.FindDeep("Container"), nullptr);
  // Here the trigger is on the coin's root, unlike the key, which has it on a child.
  EXPECT_TRUE(HasTrigger(coin));

  for (const char* name : {"SpawnerBall", "SpawnerProjectile"}) {
    engine::GameObject& o = Make(std::string("Assets/MyGame/Prefabs/Game/") + name + ".prefab");
    EXPECT_NE(o.GetComponent<engine::Rigidbody>(), nullptr) << name;
    EXPECT_TRUE(HasSolidCollider(o)) << name;
  }
  // The spawned ball has to be moved by physics; the projectile is only required to have a body.
  EXPECT_FALSE(
      Make("Assets/MyGame/Prefabs/Game/SpawnerBall.prefab").GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(HasTrigger(Make("Assets/MyGame/Prefabs/Game/heart.prefab")));

  engine::GameObject& game = Make("Assets/MyGame/Scenes/Game.prefab");
  engine::GameObject* rig = game.FindDeep("CameraHolder");
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(Has(*rig, "CameraCtrl"));
  // The camera must be a direct child of the rig, while the rig and the launcher may sit at any
  // depth in the scene prefab.
  ASSERT_NE(Direct(*rig, "Main Camera"), nullptr);
  EXPECT_NE(Direct(*rig, "Main Camera")->GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(game.FindDeep("GameSceneLauncher"), nullptr);
}

}  // namespace
