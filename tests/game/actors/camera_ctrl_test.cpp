/*
 * Drives the camera rig through its game states and checks where the rig and its child camera end
 * up. Each frame, a scripted platform feeds pointer events into the input before the rest of the
 * loop runs, so taps and drags take the same route as real ones. State changes arrive through the
 * event center, either from the flow manager or broadcast directly by a test, and the fixture
 * records them so that a test can see which ones the camera announces itself. The fixture must
 * link the ball, the body and the camera before the first frame and Ready.
 */
#include "game/actors/camera_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/math/euler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/component_registry.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/actors/finish_gate_logic.h"
#include "game/actors/register_ball_camera.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"

namespace {

// Frame counts in the tests convert to time by this step: 60 frames are one second and 300 are
// five.
constexpr float kFrame = 1.0f / 60;
const glm::vec3 kCamPos{0, 2, -5};

// Pointer events fed at the start of each frame, as the platform backend does.
class ScriptedPlatform : public engine::PlatformSystem {
 public:
  ScriptedPlatform(engine::Scene& s, engine::Input& in) : scene(s), input(in) {}
  engine::AppEvents PollEvents() override {
    // The new input frame is opened before the script is fed, so the fed events belong to the
    // frame now being run.
    input.BeginFrame();
    script.Feed(scene.time().frameCount, input);
    return {};
  }
  engine::Scene& scene;
  engine::Input& input;
  engine::ScriptedInput script;
};

class CameraCtrlTest : public testing::Test {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  CameraCtrlTest() {
    engine::Scene::SetActive(&scene);
    scene.SetService(&input);
    GameFlowMgr& flow = GameFlowMgr::Instance();
    flow.InitAdManager();
    engine::GameObject& level = scene.CreateObject("Level");
    LevelData& data = level.AddComponent<LevelData>();
    data.levelId = 1;
    LevelLoadMgr::Instance().levels[1] = engine::Ref<LevelData>(data);

    cam.transform().SetLocalPosition(kCamPos);
    camera = &rig.AddComponent<CameraCtrl>();
    body = &ballRoot.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    ballRoot.AddComponent<engine::SphereCollider>();
    camera->_ball = body;
    camera->_playerBall = &ballRoot.AddComponent<Ball>();
    flow._cameraCtrl = camera;
    flow._playerBall = engine::Ref<engine::GameObject>(ballRoot);
    listeners_ += EventCenter::AddListener(
        GameEvents::ChangeState, CallBack<GamePlayState>([this](GamePlayState s) { states.push_back(s); }));
    // One frame passes before Ready, so the components have already been through a frame when the
    // first state change is sent.
    Frame();
    flow.Ready();
  }
  // Unhooks the scene from the global pointer before the members, the scene among them, are
  // destroyed.
  ~CameraCtrlTest() override { engine::Scene::SetActive(nullptr); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) loop.Frame(kFrame);
  }
  // The number of the frame that the next Frame call will run. An event scripted for it is fed at
  // the start of that call.
  long long next() const { return scene.time().frameCount + 1; }
  static void Broadcast(GamePlayState s) { EventCenter::Broadcast(GameEvents::ChangeState, s); }

  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  engine::Input input;
  ScriptedPlatform platform{scene, input};
  // The loop keeps using the platform and the world given here, so both are declared above it and
  // outlive it.
  engine::FrameLoop loop{scene, {.platform = &platform, .physics = &world}};
  engine::GameObject& rig = scene.CreateObject("CameraHolder");
  engine::GameObject& cam = scene.CreateObject("Main Camera", &rig);
  engine::GameObject& ballRoot = scene.CreateObject("ball");
  engine::Rigidbody* body = nullptr;
  CameraCtrl* camera = nullptr;
  std::vector<GamePlayState> states;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraOffsetTest, GrowsFromOnceToTwiceTheBaseOffsetBySpeedFive) {
  // The factor is 1 plus speed / 5, held at 2: speed 2.5 gives 1 + 0.5 = 1.5, and speed 50 gives
  // the same 2 as speed 5.
  const std::pair<float, float> cases[] = {{0, 1}, {2.5f, 1.5f}, {5, 2}, {50, 2}};
  for (auto [speed, factor] : cases) EXPECT_FLOAT_EQ(CameraCtrl::OffsetFactor(speed), factor) << speed;
}

TEST(BallCameraRegistryTest, PrefabsMakeTheThreeByName) {
  // The global registry can make these components only once they are registered, so this comes
  // before any lookup. The casts below also fail if a name yields a component of another type.
  RegisterBallAndCameraComponents();
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("o");
  auto& registry = engine::ComponentRegistry::Global();
  EXPECT_NE(dynamic_cast<Ball*>(registry.Create("Ball", o)), nullptr);
  EXPECT_NE(dynamic_cast<BallRotationFix*>(registry.Create("BallRotationFix", o)), nullptr);
  EXPECT_NE(dynamic_cast<CameraCtrl*>(registry.Create("CameraCtrl", o)), nullptr);
}

TEST(CameraMainCameraTest, FoundByNameElseByItsCamera) {
  engine::Scene scene;
  engine::GameObject& named = scene.CreateObject("rig");
  // A decoy child is created first with its own position, so simply taking the first child would
  // give (9, 9, 9).
  scene.CreateObject("Other", &named).transform().SetLocalPosition({9, 9, 9});
  scene.CreateObject("Main Camera", &named).transform().SetLocalPosition({0, 3, -6});
  // The offset is read straight after AddComponent with no frame in between, so the camera must be
  // found while the component is being added.
  EXPECT_EQ(named.AddComponent<CameraCtrl>().camPos, glm::vec3(0, 3, -6));

  engine::GameObject& unnamed = scene.CreateObject("rig2");
  scene.CreateObject("Other", &unnamed).transform().SetLocalPosition({9, 9, 9});
  engine::GameObject& eye = scene.CreateObject("Eye", &unnamed);
  // No child here has the expected name, so the Camera component is what marks this one out.
  eye.AddComponent<engine::Camera>();
  eye.transform().SetLocalPosition({1, 2, 3});
  CameraCtrl& ctrl = unnamed.AddComponent<CameraCtrl>();
  EXPECT_EQ(ctrl.camPos, glm::vec3(1, 2, 3));
  EXPECT_EQ(ctrl.mainCamera(), &eye);
}

TEST_F(CameraCtrlTest, TheStartingTapOverTheInterfaceIsIgnored) {
  input.SetUiHitTest([](glm::vec2 p) { return p.y > 800; });
  platform.script.Tap(next(), {100, 900});
  // Three frames let the whole tap go by, so neither its press nor what follows may start the
  // game.
  Frame(3);
  EXPECT_EQ(camera->state(), GamePlayState::Ready);
  platform.script.Tap(next(), {100, 100});
  Frame();
  EXPECT_EQ(camera->state(), GamePlayState::Playing);
  // The pressed point becomes the start of the drag, with the unused z at zero, so the first
  // movement is measured from the tap.
  EXPECT_EQ(camera->startMousePosition, glm::vec3(100, 100, 0));
}

TEST_F(CameraCtrlTest, OnPhonesAnyTouchOverTheInterfaceCounts) {
  input.SetTouchPlatform(true);
  input.SetUiHitTest([](glm::vec2 p) { return p.y > 800; });
  input.TouchDown(0, {100, 900});
  EXPECT_TRUE(camera->CheckIsUI());
  input.TouchMove(0, {100, 100});
  EXPECT_FALSE(camera->CheckIsUI());
  // The first finger is still down outside the interface area, so the result must come from
  // checking the second one too.
  input.TouchDown(1, {50, 850});
  EXPECT_TRUE(camera->CheckIsUI());
}

TEST_F(CameraCtrlTest, InitCameraStandsBehindAndAboveTheBall) {
  body->SetPosition({1, 2, 3});
  camera->InitCamera();
  // The rig is placed at the ball plus (0, 2, -4): (1, 2, 3) becomes (1, 4, -1), and it is pitched
  // 20 degrees.
  ExpectNear(rig.transform().position(), {1, 4, -1});
  EXPECT_NEAR(engine::math::Angle(rig.transform().rotation(), engine::math::Euler(20, 0, 0)), 0, 1e-3);
}

TEST_F(CameraCtrlTest, ADragWhilePlayingPushesAlongTheRigsHeading) {
  GameFlowMgr::Instance().BeginGame(false);
  rig.transform().SetRotation(engine::math::Euler(0, 90, 0));
  // A drag of 50 upward, spread over five frames. With the rig turned 90 degrees its forward is
  // +x, so the push must show in v.x and leave almost nothing in v.z. The eight frames below leave
  // a few for physics to use the last forces.
  platform.script.Drag(next(), 5, {100, 100}, {100, 150});
  Frame(8);
  glm::vec3 v = body->velocity();
  EXPECT_GT(v.x, 0.1f);
  EXPECT_NEAR(v.z, 0, 0.01f * v.x);
}

TEST_F(CameraCtrlTest, ABallGoingStraightUpLeavesTheRigTurnedAsItWas) {
  GameFlowMgr::Instance().BeginGame(false);
  glm::quat turned = engine::math::Euler(20, 30, 0);
  rig.transform().SetRotation(turned);
  // The camera starts at twice the base offset, the distance OffsetFactor gives for speed 5, so
  // that easing back to the base is visible.
  cam.transform().SetLocalPosition(2.0f * kCamPos);
  body->SetVelocity({0, 5, 0});
  Frame(60);
  EXPECT_NEAR(engine::math::Angle(rig.transform().rotation(), turned), 0, 1e-3);
  // At speed 5 the ball moves about 0.083 units a frame, so this tolerance allows roughly one
  // frame of lag behind it.
  ExpectNear(rig.transform().position(), ballRoot.transform().position(), 0.1f);
  ExpectNear(cam.transform().localPosition(), kCamPos, 0.01f);  // eased back to the base offset
}

TEST_F(CameraCtrlTest, ABallFallingStraightDownTurnsTheRigToLookDown) {
  GameFlowMgr::Instance().BeginGame(false);
  // Speed 10 is beyond the cap at 5, so the camera must settle at twice the base offset, (0, 4,
  // -10).
  body->SetVelocity({0, -10, 0});
  Frame(300);
  ExpectNear(rig.transform().forward(), {0, -1, 0}, 0.02f);
  ExpectNear(cam.transform().localPosition(), 2.0f * kCamPos, 0.01f);
}

TEST_F(CameraCtrlTest, ResetCamAlreadyBackAnnouncesReadyOnItsFirstFrame) {
  // Half a degree of turn here, and half a unit of camera offset below, are small enough to count
  // as already back, so no swing is needed before Ready.
  rig.transform().SetRotation(engine::math::Euler(0, 0.5f, 0));
  cam.transform().SetLocalPosition(kCamPos + glm::vec3(0, 0.5f, 0));
  Broadcast(GamePlayState::ResetCam);
  // Clearing after the broadcast drops the ResetCam entry itself and leaves only what the camera
  // announces.
  states.clear();
  Frame();
  EXPECT_EQ(states, std::vector<GamePlayState>{GamePlayState::Ready});
  EXPECT_EQ(camera->state(), GamePlayState::Ready);
}

TEST_F(CameraCtrlTest, ResetCamSwingsBackBehindTheBallFirst) {
  rig.transform().SetRotation(engine::math::Euler(0, 180, 0));
  Broadcast(GamePlayState::ResetCam);
  states.clear();
  Frame();
  EXPECT_TRUE(states.empty());
  // Two seconds are enough for the half turn. The exact list below also shows that Ready is
  // announced once and not again on later frames.
  Frame(120);
  EXPECT_EQ(states, std::vector<GamePlayState>{GamePlayState::Ready});
  EXPECT_LT(engine::math::Angle(rig.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f);
}

TEST_F(CameraCtrlTest, TheShowcaseTurnsToTheBallsFrontAndStartsAgainOnEachEntry) {
  Broadcast(GamePlayState::ChooseBall);
  // The flag is cleared by the broadcast itself, before any frame runs; otherwise the second visit
  // would be taken as finished and the rig would never swing.
  EXPECT_FALSE(camera->isTargeted);
  Frame(200);
  ASSERT_TRUE(camera->isTargeted);
  EXPECT_LT(engine::math::Angle(rig.transform().rotation(), engine::math::Euler(0, 180, 0)), 1.0f);
  glm::quat held = rig.transform().rotation();
  Frame(10);
  // Exact equality is meant: once on target the rotation is no longer changed, not even by a tiny
  // easing step.
  EXPECT_EQ(rig.transform().rotation(), held);  // holds still

  Broadcast(GamePlayState::ResetCam);
  Frame(200);  // back, and Ready announced
  Broadcast(GamePlayState::ChooseBall);
  EXPECT_FALSE(camera->isTargeted);
  glm::quat before = rig.transform().rotation();
  Frame();
  EXPECT_GT(engine::math::Angle(rig.transform().rotation(), before), 0.1f);  // swinging again
}

TEST_F(CameraCtrlTest, TheWinViewFramesTheGate) {
  engine::GameObject& gate = scene.CreateObject("gate");
  gate.transform().SetPosition({0, 1, 40});
  for (const char* part : {"gate_ring", "BlockCollider", "ParticleSystem", "trigger line", "Terrain Normal"})
    scene.CreateObject(part, &gate);
  // The gate is registered with the flow before Win is broadcast, since the view is built around
  // the gate's position and not around the ball, which is still near the origin.
  GameFlowMgr::Instance()._finishNode = &gate.AddComponent<FinishGateLogic>();
  GameFlowMgr::Instance().BeginGame(false);
  Broadcast(GamePlayState::Win);
  Frame(120);
  ExpectNear(rig.transform().position(), {0, 1, 40});
  EXPECT_LT(engine::math::Angle(rig.transform().rotation(), engine::math::Euler(20, 0, 0)), 0.1f);
  // Three times the base offset is (0, 6, -15), farther back than the factor of 2 that speed alone
  // can reach.
  ExpectNear(cam.transform().localPosition(), 3.0f * kCamPos, 0.01f);
}

}  // namespace
