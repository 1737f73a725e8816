#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include "engine/math/euler.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
namespace {

// Points at the running test's log from SetUp to TearDown, so Probe hooks and Steps may run only
// between the two.
std::vector<std::string>* gLog = nullptr;

class Probe : public Component {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { gLog->push_back(id_ + "." + hook); }
  std::string id_;
};

class SceneTest : public testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  void Frame() { loop.Frame(1.0f / 60); }
  std::vector<std::string> log;
  Scene scene;
  FrameLoop loop{scene, {}};
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
  GameObject& o = scene.CreateObject("a");
  o.AddComponent<Probe>("a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first frame
  // and does not come again in the second.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  Frame();
  Frame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  log.clear();
  o.SetActive(false);
  Frame();
  scene.Destroy(o);
  // Destroy logs nothing by itself. OnDestroy comes with the next frame, and OnDisable is not
  // repeated because the object was already inactive.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), 0u);
}

// Every installed system, recording its step in the frame into the same log as the hooks.
struct Steps : PlatformSystem, PhysicsSystem, TaskSystem, TweenSystem, InterfaceSystem, RenderSystem {
  // The comma operator logs first and then returns an empty set of events, so no quit or pause
  // disturbs the frame.
  AppEvents PollEvents() override { return Note("PollEvents"), AppEvents{}; }
  void Step(float) override { Note("Step"); }
  // Left out of the log, so the expected list below has no entry for it.
  void Interpolate(float) override {}
  void RunDue() override { Note("RunDue"); }
  void RunEndOfFrame() override { Note("RunEndOfFrame"); }
  void Tick(float) override { Note("Tick"); }
  void RoutePointer() override { Note("RoutePointer"); }
  void LayoutAndDraw(float) override { Note("LayoutAndDraw"); }
  void Render() override { Note("Render"); }
  void Note(const char* step) { gLog->push_back(step); }
};

TEST_F(SceneTest, TheFrameRunsItsStepsInOrderTheInterfaceAroundTheObjects) {
  Steps steps;
  // The same object fills all six slots, converting to a different base pointer in each.
  FrameLoop all(scene, {&steps, &steps, &steps, &steps, &steps, &steps});
  scene.CreateObject("a").AddComponent<Probe>("a");
  log.clear();
  // A frame exactly one fixed step long makes Step appear once.
  all.Frame(FrameLoop::kFixedStep);
  EXPECT_EQ(log,
            (std::vector<std::string>{"PollEvents", "RoutePointer", "Step", "a.Start", "a.Update", "RunDue",
                                      "Tick", "a.LateUpdate", "LayoutAndDraw", "RunEndOfFrame", "Render"}));
}

TEST_F(SceneTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject& parent = scene.CreateObject("p");
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("c", &parent);
  child.AddComponent<Probe>("c");
  Frame();
  // Under an inactive parent even Awake is held back, and the frame passes without a hook.
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, DestroyIsDeferredAndRefsDie) {
  GameObject& o = scene.CreateObject("doomed");
  GameObject& child = scene.CreateObject("kid", &o);
  // The reference is to the child while the parent is destroyed, so it also shows that children go
  // with their parent.
  Ref<GameObject> ref(child);
  scene.Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(o.isDestroying());
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.Find("kid"), nullptr);
}

class Spawner : public Component {
 public:
  void Update() override {
    if (spawned) return;
    spawned = true;
    scene().CreateObject("spawned").AddComponent<Probe>("s");
  }
  // Keeps the spawner to a single object, so the second frame logs just the hooks of the first one
  // spawned.
  bool spawned = false;
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  scene.CreateObject("spawner").AddComponent<Spawner>();
  Frame();
  // The new component wakes at once but sits out the rest of this frame, LateUpdate included.
  EXPECT_EQ(log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(SceneTest, FindByNameAndPathSkipsInactive) {
  GameObject& rig = scene.CreateObject("CameraHolder");
  GameObject& cam = scene.CreateObject("Main Camera", &rig);
  GameObject& hidden = scene.CreateObject("Hidden", &rig);
  hidden.SetActive(false);
  EXPECT_EQ(scene.Find("Main Camera"), &cam);
  EXPECT_EQ(scene.Find("CameraHolder/Main Camera"), &cam);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  // A path search from an object does find inactive children, unlike the scene's Find.
  EXPECT_EQ(rig.FindPath("Hidden"), &hidden);
  EXPECT_EQ(rig.FindDeep("CameraHolder"), &rig);  // pre-order: itself first
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
  GameObject& p = scene.CreateObject("p");
  GameObject& a = scene.CreateObject("a", &p);
  GameObject& b = scene.CreateObject("b", &p);
  b.SetSiblingIndex(0);
  EXPECT_EQ(p.child(0), &b);
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a.siblingIndex(), 1);
  p.transform().SetPosition({10, 0, 0});
  a.transform().SetLocalPosition({1, 0, 0});
  // Passing true keeps the world position: 10 from the parent plus 1 local stays 11 once a has no
  // parent.
  a.SetParent(nullptr, true);
  EXPECT_NEAR(a.transform().position().x, 11.0f, 1e-5f);
  EXPECT_EQ(p.childCount(), 1);
}

TEST_F(SceneTest, WorldTransformComposesParentRotation) {
  GameObject& p = scene.CreateObject("p");
  GameObject& c = scene.CreateObject("c", &p);
  // A turn of 90 about y takes local z to world x, so (0, 0, 1) lands at (1, 0, 0).
  p.transform().SetEulerAngles({0, 90, 0});
  c.transform().SetLocalPosition({0, 0, 1});
  glm::vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1.0f, 1e-5f);
  EXPECT_NEAR(w.z, 0.0f, 1e-5f);
  // Setting a world position goes through the inverse rotation: (0, 0, 5) becomes (-5, 0, 0)
  // locally.
  c.transform().SetPosition({0, 0, 5});
  EXPECT_NEAR(c.transform().localPosition().x, -5.0f, 1e-4f);
}

TEST(EulerTest, AppliesZThenXThenY) {
  // A turn of 90 about z, then 90 about x: the right axis ends up pointing... up then forward.
  glm::quat q = math::Euler(90, 0, 90);
  // In the opposite order, the turn about x would leave the right axis alone and the turn about z
  // would end at up, so z = 1 tells the two orders apart.
  glm::vec3 r = q * math::kRight;
  EXPECT_NEAR(r.x, 0, 1e-5f);
  EXPECT_NEAR(r.y, 0, 1e-5f);
  EXPECT_NEAR(r.z, 1, 1e-5f);
  struct Case {
    glm::vec3 in;
  };
  // The angles must return as they went in; 350 has to come back as 350 and not as -10.
  for (Case c : {Case{{20, 0, 0}}, Case{{10, 200, 30}}, Case{{350, 45, 5}}}) {
    glm::vec3 out = math::EulerAngles(math::Euler(c.in));
    EXPECT_LT(math::Angle(math::Euler(out), math::Euler(c.in)), 1e-2f);
    EXPECT_NEAR(out.x, c.in.x, 1e-3f);
    EXPECT_NEAR(out.y, c.in.y, 1e-3f);
    EXPECT_NEAR(out.z, c.in.z, 1e-3f);
  }
}

class Listener : public Component {
 public:
  void Awake() override {
    // The argument must hold exactly an int, or any_cast throws.
    HandleMessage("Ping", [this](const MessageArgs& a) { sum += std::any_cast<int>(a.at(0)); });
  }
  int sum = 0;
};

TEST_F(SceneTest, MessagesTravelUpAndDown) {
  GameObject& root = scene.CreateObject("root");
  GameObject& mid = scene.CreateObject("mid", &root);
  GameObject& leaf = scene.CreateObject("leaf", &mid);
  auto& r = root.AddComponent<Listener>();
  auto& l = leaf.AddComponent<Listener>();
  // The message starts with the leaf itself, passes mid, which has no handler, and still reaches
  // the root.
  leaf.SendMessageUpwards("Ping", {3});
  EXPECT_EQ(r.sum, 3);
  EXPECT_EQ(l.sum, 3);
  root.BroadcastMessage("Ping", {2});
  EXPECT_EQ(r.sum, 5);
  EXPECT_EQ(l.sum, 5);
  // False means that no component on mid handled it; the listener below is not asked.
  EXPECT_FALSE(mid.SendMessage("Ping", {1}));
}

}  // namespace
}  // namespace engine
