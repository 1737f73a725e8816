/*
 * Checks how a parsed prefab becomes live objects in a scene. Instantiate builds the whole tree
 * and fills in the fields first, and only then wakes the active objects; Start waits for the next
 * frame. Most tests follow that order through the shared EventLog, to which the Recorder component
 * writes a line for each step. Parsing runs the field check and writes to the same log, so the log
 * is cleared between Parse or Load and Instantiate.
 */
#include "engine/assets/instantiate.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/test_components.h"
#include "engine/math/euler.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::EventLog;
using testing::Recorder;

const fs::path kFixtures = fs::path(ROLLCHAIN_SOURCE_DIR) / "tests/fixtures/assets/root";

// Compares by distance, so one tolerance covers the three axes, and prints the actual vector on
// failure.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterTestComponents();
    prefab = store.Load<Prefab>("Assets/MyGame/Prefabs/Game/TestPlatform.prefab");
    // Loading the prefab has just logged its own field check; without this the expected lists
    // would start with those entries.
    EventLog().clear();
  }
  AssetStore store{kFixtures};
  std::shared_ptr<const Prefab> prefab;
  Scene scene;
};

TEST_F(InstantiateTest, AwakeRunsOnlyOnceTheWholeTreeHasItsFields) {
  // Seen from Awake: the tree is complete and the fields are in.
  struct Probe : Recorder {
    void Awake() override {
      // Only the root has a child named Top. When Top itself wakes, the lookup finds nothing and
      // it logs "?".
      auto* top = gameObject().FindChild("Top");
      EventLog().push_back("awake:" + id + " top=" +
                           (top && top->GetComponent<Recorder>() ? top->GetComponent<Recorder>()->id : "?") +
                           " speed=" + std::to_string(static_cast<int>(speed * 10)));
    }
  };
  // Replaces the registered Recorder, so the prefab's "Recorder" entries are built as Probe
  // objects. It must come before Parse, which already creates components to check their fields.
  ComponentRegistry::Global().Register<Probe>("Recorder");
  auto probed =
      Prefab::Parse(R"({"name": "P", "components": [{"type": "Recorder", "id": "root", "speed": 2.5}],
      "children": [{"name": "Top", "components": [{"type": "Recorder", "id": "top"}]}]})",
                    "p.prefab");
  EventLog().clear();
  Instantiate(scene, *probed);
  // Both fields lines come before the first awake line, and the root can already read its child's
  // id. Speeds are logged times ten as whole numbers: 2.5 gives 25, and top's default of 1 gives
  // 10.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"fields:root", "fields:top", "awake:root top=top speed=25",
                                                  "awake:top top=? speed=10"}));
}

TEST_F(InstantiateTest, RootIsACloneAndInactiveChildrenStayAsleep) {
  GameObject& root = Instantiate(scene, *prefab);
  EXPECT_EQ(root.name(), "TestPlatform(Clone)");
  EXPECT_EQ(root.layer(), layers::NameToLayer("Terrain Static"));
  GameObject* top = root.FindChild("Top");
  GameObject* glow = root.FindChild("Glow");
  ASSERT_TRUE(top && glow);
  EXPECT_EQ(top->tag(), "Pipe");
  EXPECT_NE(top->GetComponent<testing::Marker>(), nullptr);
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(glow->FindChild("Spark")->activeSelf());
  // Spark is switched on itself but sits under the inactive Glow, so it does not count as active
  // and does not wake.
  EXPECT_FALSE(glow->FindChild("Spark")->activeInHierarchy());
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"fields:root", "fields:top", "fields:glow", "fields:spark",
                                                  "awake:root", "awake:top"}));
  EventLog().clear();
  // Switching Glow on wakes it and then Spark, parent first. No fields lines follow, as those were
  // filled in at instantiation.
  glow->SetActive(true);
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"awake:glow", "awake:spark"}));
  // Each instance is its own; the prefab is untouched.
  GameObject& second = Instantiate(scene, *prefab);
  EXPECT_NE(&second, &root);
  EXPECT_FALSE(second.FindChild("Glow")->activeSelf());
  EXPECT_EQ(prefab->root().name, "TestPlatform");
}

TEST_F(InstantiateTest, PoseIsAuthoredLocallyOrGivenInWorldSpace) {
  GameObject& holder = scene.CreateObject("holder");
  holder.transform().SetPosition({100, 0, 0});

  // Without a pose the authored one is taken relative to the parent: the holder's x of 100 carries
  // over into the world position.
  GameObject& local = Instantiate(scene, *prefab, &holder);
  EXPECT_EQ(local.parent(), &holder);
  ExpectNear(local.transform().position(), {100, 0, 12});
  ExpectNear(local.transform().eulerAngles(), {0, 90, 0});
  ExpectNear(local.FindChild("Top")->transform().lossyScale(), {4, 0.2f, 4});

  // A given pose is in world space and replaces the authored one, so the local x becomes 5 - 100 =
  // -95 and the authored 90 degree turn is gone.
  GameObject& placed = Instantiate(scene, *prefab, &holder, glm::vec3(5, 6, 7), math::Euler(0, 0, 45));
  ExpectNear(placed.transform().position(), {5, 6, 7});
  ExpectNear(placed.transform().localPosition(), {-95, 6, 7});
  ExpectNear(placed.transform().eulerAngles(), {0, 0, 45});
}

TEST_F(InstantiateTest, AuthoredInactiveRootStaysInactive) {
  auto sleeper = Prefab::Parse(
      R"({"name": "S", "active": false, "components": [{"type": "Recorder", "id": "s"}]})", "s.prefab");
  EventLog().clear();
  GameObject& s = Instantiate(scene, *sleeper);
  EXPECT_FALSE(s.activeSelf());
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"fields:s"}));
}

TEST_F(InstantiateTest, StartsOnTheFirstFrameAfterwards) {
  struct Starter : Component {
    int started = 0;
    void Start() override { ++started; }
  };
  // Registered before Parse, which refuses component types it does not know.
  ComponentRegistry::Global().Register<Starter>("Starter");
  auto p = Prefab::Parse(R"({"name": "S", "components": [{"type": "Starter"}]})", "s.prefab");
  FrameLoop loop(scene, {});
  GameObject& s = Instantiate(scene, *p);
  EXPECT_EQ(s.GetComponent<Starter>()->started, 0);
  loop.Frame(1.0f / 60);
  EXPECT_EQ(s.GetComponent<Starter>()->started, 1);
}

TEST_F(InstantiateTest, AFieldRefusedAtInstantiateLeavesNothingBehind) {
  // Fields that only fail in a live scene (here: the second time) fail the instantiation cleanly.
  struct Once : Component {
    void Deserialize(const nlohmann::json&) override {
      // Static because each call is made on a new object. The field check in Parse is call one and
      // passes; Instantiate makes call two, which throws.
      static int calls = 0;
      // The path is relative to the component; the caller puts /children/0/components/0 in front
      // of it.
      if (calls++ > 0) throw FieldError({"size"}, "too late");
    }
    // A field error must stop the process before anything wakes, so reaching this fails the test.
    void Awake() override { ADD_FAILURE() << "woke"; }
  };
  ComponentRegistry::Global().Register<Once>("Once");
  auto p = Prefab::Parse(R"({"name": "O", "children": [{"name": "c", "components": [{"type": "Once"}]}]})",
                         "o.prefab");
  size_t before = scene.objectCount();
  try {
    Instantiate(scene, *p);
    FAIL() << "instantiated";
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "o.prefab: /children/0/components/0/size: too late");
  }
  // The error comes from a child, after its parent has been started on, so the whole partial tree
  // has to be removed again.
  EXPECT_EQ(scene.objectCount(), before);
  EXPECT_TRUE(scene.roots().empty());
}

}  // namespace
}  // namespace engine
