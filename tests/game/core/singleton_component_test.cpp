/*
 * Checks that a SingletonComponent is made on first use, on an object named after its class in the
 * active scene, and that later calls return the same one. Components already placed more than once
 * are destroyed and replaced by one fresh object, and a kept instance that has died is replaced on
 * the next call. Overlay counts its Awake calls through file-level variables, while Marquee has no
 * hook.
 */
#include "game/core/singleton_component.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/runtime/frame_loop.h"

namespace {

int gAwakes = 0;
bool gFoundItselfInAwake = false;

class Overlay : public SingletonComponent<Overlay> {
 public:
  static std::string_view ClassName() { return "Overlay"; }
  void Awake() override {
    ++gAwakes;
    // Instance() is called while the component is still being created, so it must already be
    // registered by then; otherwise this call would start making another one.
    gFoundItselfInAwake = &Instance() == this;
  }
};

// No hooks of its own, so placing duplicates by hand does not summon the real one.
class Marquee : public SingletonComponent<Marquee> {
 public:
  static std::string_view ClassName() { return "Marquee"; }
};

class SingletonComponentTest : public testing::Test {
 protected:
  void SetUp() override {
    // Instance() looks in and creates into the active scene, so this has to come before a test's
    // first use.
    engine::Scene::SetActive(&scene);
    gAwakes = 0;
  }
  engine::Scene scene;
};

TEST_F(SingletonComponentTest, MadeOnceOnItsOwnObject) {
  Overlay& first = Overlay::Instance();
  EXPECT_EQ(&Overlay::Instance(), &first);
  EXPECT_EQ(first.gameObject().name(), "Overlay");
  EXPECT_EQ(scene.Find("Overlay"), &first.gameObject());
  EXPECT_EQ(first.typeName(), "Overlay");
  EXPECT_EQ(gAwakes, 1);
  EXPECT_TRUE(gFoundItselfInAwake);
}

TEST_F(SingletonComponentTest, DuplicatesInTheSceneGiveWayToOneFreshObject) {
  engine::GameObject& holder = scene.CreateObject("holder");
  engine::GameObject& keep = scene.CreateObject("keep");
  engine::GameObject& nested = scene.CreateObject("nested", &keep);
  holder.AddComponent<Marquee>();
  // Two on one object and a third on a nested, inactive one: each place a duplicate can sit is
  // covered.
  holder.AddComponent<Marquee>();
  nested.AddComponent<Marquee>();
  nested.SetActive(false);  // inactive ones count too
  engine::Ref<engine::GameObject> holderRef(holder), nestedRef(nested), keepRef(keep);

  Marquee& made = Marquee::Instance();
  EXPECT_FALSE(holderRef);  // destroyed at once, not at the end of the frame
  EXPECT_FALSE(nestedRef);
  EXPECT_TRUE(keepRef);
  auto all = scene.FindObjectsOfType<Marquee>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], &made);
  EXPECT_EQ(made.gameObject().name(), "Marquee");
}

TEST_F(SingletonComponentTest, ReplacedOnceTheKeptOneDies) {
  // Destroy only marks the object; running a frame of this loop is what carries the destruction
  // out.
  engine::FrameLoop loop(scene, {});
  Overlay& first = Overlay::Instance();
  engine::Ref<Overlay> firstRef(first);
  scene.Destroy(first.gameObject());
  EXPECT_EQ(&Overlay::Instance(), &first);  // alive until the end of the frame
  loop.Frame(1.0f / 60);
  ASSERT_FALSE(firstRef);
  Overlay& second = Overlay::Instance();
  EXPECT_TRUE(second.isAlive());
  EXPECT_EQ(scene.FindObjectsOfType<Overlay>(true).size(), 1u);
  // One Awake for the first and one for its replacement; the call between Destroy and the frame's
  // end must not have made another.
  EXPECT_EQ(gAwakes, 2);
}

}  // namespace
