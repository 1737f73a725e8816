/*
 * Runs the ball's model-turning component inside a small live scene, stepped frame by frame
 * through the real game-flow singletons. The fixture wires a level, a camera rig and a three-deep
 * ball hierarchy into those singletons, lets one frame pass so the model can subscribe, and then
 * calls Ready. A test usually calls Play, places the ball with PutBall, steps frames and reads the
 * outcome from transforms, the lives counter and the recorded state changes. Settings such as the
 * chosen ball and the lives sit in GameData, outside the fixture, so tests write them before
 * playing.
 */
#include "game/actors/ball_rotation_fix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/silent_sound_player.h"
#include "engine/input/input.h"
#include "engine/math/euler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "game/actors/ball.h"
#include "game/actors/camera_ctrl.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_load_mgr.h"
#include "game/services/analysis.h"
#include "game/services/analysis_manager.h"
#include "game/services/game_settings.h"
#include "game/services/sound_manager.h"
#include "support/https_server.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A level at the origin, the camera rig, and a ball born on it, as the flow leaves them.
class BallFlowTest : public testing::Test {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  BallFlowTest() {
    engine::Scene::SetActive(&scene);
    scene.SetService(&input);
    scene.SetService<engine::SoundPlayer>(&sounds);
    SoundManager::Instance().spawnPoint = std::make_shared<engine::AudioClip>("spawnPoint", 1.0);
    GameFlowMgr& flow = GameFlowMgr::Instance();
    flow.InitAdManager();

    engine::GameObject& level = scene.CreateObject("Level");
    LevelData& data = level.AddComponent<LevelData>();
    data.levelId = 1;
    LevelLoadMgr::Instance().levels[1] = engine::Ref<LevelData>(data);

    engine::GameObject& rig = scene.CreateObject("CameraHolder");
    scene.CreateObject("Main Camera", &rig).transform().SetLocalPosition({0, 2, -5});
    camera = &rig.AddComponent<CameraCtrl>();

    ballRoot.SetTag("Player");
    body = &ballRoot.AddComponent<engine::Rigidbody>();
    body->SetMass(5);
    body->SetUseGravity(false);
    ballRoot.AddComponent<engine::SphereCollider>();
    camera->_playerBall = &ballRoot.AddComponent<Ball>();
    camera->_ball = body;
    camera->ballRotationFix = fix = &model.AddComponent<BallRotationFix>();
    flow._cameraCtrl = camera;
    flow._playerBall = engine::Ref<engine::GameObject>(ballRoot);

    listeners_ += EventCenter::AddListener(
        GameEvents::ChangeState, CallBack<GamePlayState>([this](GamePlayState s) { states.push_back(s); }));
    Frame();  // the model subscribes at its first frame
    flow.Ready();
  }
  // The active-scene pointer refers to a member of this fixture, and the destructor body runs
  // before members are destroyed, so the pointer is cleared while the scene still exists.
  ~BallFlowTest() override { engine::Scene::SetActive(nullptr); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) loop.Frame(kFrame);
  }
  void Play() { GameFlowMgr::Instance().BeginGame(false); }
  void PutBall(glm::vec3 position, glm::vec3 velocity) {
    body->SetPosition(position);
    body->SetVelocity(velocity);
  }
  // Returns a reference into the shared game data, so a test can write lives() = 2 as well as read
  // the count.
  int& lives() { return GameData::Instance().data.hpSphere; }

  // Declaration order matters here: the world, the loop and the object references below are built
  // from the scene, and each child names its parent, so the scene comes first and ballRoot
  // precedes model and sub. Destruction runs the other way, which keeps the scene alive until its
  // users are gone.
  engine::Scene scene;
  engine::PhysicsWorld world{scene};
  engine::Input input;
  // Sounds take their clock from scene time, so they advance with the frames a test steps and not
  // with the wall clock.
  engine::SilentSoundPlayer sounds{[this] { return scene.time().time; }};
  engine::FrameLoop loop{scene, {.physics = &world}};
  engine::GameObject& ballRoot = scene.CreateObject("ball");
  engine::GameObject& model = scene.CreateObject("model", &ballRoot);
  engine::GameObject& sub = scene.CreateObject("sub", &model);
  engine::Rigidbody* body = nullptr;
  BallRotationFix* fix = nullptr;
  CameraCtrl* camera = nullptr;
  std::vector<GamePlayState> states;
};

// The query with every %xx escape decoded.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape needs two characters after the percent sign. A cut-off one at the end, such as
    // "%4", fails the length test and is copied as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      // "%3D" gives the substring "3D", which is 61 in base 16, the character '='. The extra step
      // of two, with the loop's own increment, passes the whole escape. Digits that are not
      // hexadecimal make stoi throw.
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(BallFlowTest, ABallAtRestIsLeftAlone) {
  Play();
  glm::quat look = engine::math::Euler(10, 20, 30);
  model.transform().SetLocalRotation(look);
  body->SetAngularVelocity({0, 2, 0});
  PutBall({0, -100, 0}, glm::vec3(0));  // below the line, yet no check at rest
  Frame();
  EXPECT_NEAR(engine::math::Angle(model.transform().localRotation(), look), 0, 1e-3);
  // The spin began at 2, and the bound of 1.9 leaves room for damping within the frame while still
  // failing if the upright part were zeroed as it is for a rolling ball.
  EXPECT_GT(body->angularVelocity().y, 1.9f);
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(fix->c, 0.0f);
}

TEST_F(BallFlowTest, RollingFacesTheTravelTurnsWithDistanceAndNeverSpinsUpright) {
  Play();
  EXPECT_FLOAT_EQ(body->drag(), 0.2f);
  body->SetAngularVelocity({1, 2, 1});
  PutBall({0, 0.5f, 0}, {3, 0, 0});
  Frame();
  glm::vec3 w = body->angularVelocity();
  EXPECT_EQ(w.y, 0.0f);
  // Only the upright part of the spin is removed; the x part comes through the frame nearly
  // unchanged.
  EXPECT_NEAR(w.x, 1, 0.01);
  ExpectNear(model.transform().forward(), {1, 0, 0});
  // The speed is read back from the body because drag has already taken a little off the 3 it was
  // given.
  float speed = glm::length(body->velocity());
  float c1 = fix->c;
  // One full turn per pi units travelled, the circumference of a ball one unit across. At speed 3
  // a frame covers 0.05 units, so the angle is 0.05 / 3.14159 * 360, about 5.73 degrees.
  EXPECT_NEAR(c1, speed * kFrame / 3.14159265 * 360, 1e-3);
  // After the first frame the model still faced exactly along +x although c was already set. The
  // stored angle shows on the model one frame later, which is why c1 is saved before this step.
  Frame();
  // Turned c1 about its right axis, then facing along +x.
  EXPECT_NEAR(engine::math::Angle(model.transform().rotation(), engine::math::Euler(c1, 90, 0)), 0, 0.05);
}

TEST_F(BallFlowTest, FallenOnlyStrictlyBelowTheLine) {
  ASSERT_EQ(GameFlowMgr::Instance().deadPoint.y, -60.0f);
  Play();
  // The small z velocity is needed because a resting ball is not checked for falling. Gravity is
  // off, so the height stays at exactly -60 through all three frames and tests the boundary
  // itself.
  PutBall({0, -60, 0}, {0, 0, 1});
  Frame(3);
  EXPECT_EQ(lives(), 5);
  PutBall({0, -60.01f, 0}, {0, 0, 1});
  Frame();
  EXPECT_EQ(lives(), 4);
}

TEST_F(BallFlowTest, AFallWithLivesLeftReturnsToTheBornPointWithinTheFrame) {
  lives() = 2;
  Play();
  int played = sounds.playCount();
  engine::LogCapture log;
  PutBall({0, -70, 3}, {0, -9, 1});
  // Cleared after Play, so the list below holds only what the fall itself broadcasts: Playing
  // first, then Ready, both inside one frame.
  states.clear();
  Frame();
  EXPECT_EQ(states, (std::vector<GamePlayState>{GamePlayState::Playing, GamePlayState::Ready}));
  EXPECT_EQ(lives(), 1);
  EXPECT_EQ(fix->state(), GamePlayState::Ready);
  ExpectNear(ballRoot.transform().position(), {0, 0.5f, 0});
  EXPECT_EQ(sounds.playCount(), played + 1);
  // The newest sound is looked up by the play count, so played + 1 is the one started by this
  // fall.
  EXPECT_FLOAT_EQ(sounds.GetSound(played + 1)->volume(), 0.6f);
  EXPECT_TRUE(log.Contains("Open Page: MainPanel"));  // no pages are registered in this scene
}

// The last life: charged once however long the ball lies below the line; a revive's Ready arms
// the check again.
TEST_F(BallFlowTest, TheLastLifeIsLostOncePerFall) {
  testing_support::HttpsServer server;
  GameSettings settings;
  settings.analytics.endpoint = server.baseUrl();
  settings.analytics.appId = "tt00112233445566aabb";
  settings.analytics.caFile = server.caFile();
  GameSettings::SetCurrent(settings);
  engine::Prefs prefs(testing_support::MakeTempDir("rollchain-prefs-") + "/prefs.json");
  Analysis::Instance().SetPrefs(&prefs);
  AnalysisManager::Instance().Init();
  // Pumps the analytics client until no request is in flight, for at most 400 waits of 5 ms or
  // about two seconds, then counts the level-lost reports the server has received. The URI is
  // unescaped first so that the search text matches even where '=' and '&' were sent as escapes.
  auto lossReports = [&](size_t atLeast) {
    for (int i = 0; i < 400 && Analysis::Instance().inFlight() > 0; ++i) {
      Analysis::Instance().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    int n = 0;
    for (const std::string& uri : server.RequestUris(atLeast))
      n += Unescape(uri).find("=LevelLose&") != std::string::npos;
    return n;
  };

  lives() = 1;
  Play();
  PutBall({0, -70, 0}, {0, -5, 1});
  states.clear();
  // Twenty frames below the line give a repeated charge every chance to show up, as a lower life
  // count, a second report or another state change.
  Frame(20);
  EXPECT_EQ(states, std::vector<GamePlayState>{GamePlayState::Playing});  // Ready never came
  EXPECT_EQ(fix->state(), GamePlayState::Playing);
  EXPECT_EQ(lives(), 0);
  EXPECT_EQ(lossReports(1), 1);

  lives() = 1;
  GameFlowMgr::Instance().Ready();  // a revive
  Play();
  PutBall({0, -70, 0}, {0, -5, 1});
  Frame(5);
  EXPECT_EQ(lives(), 0);
  // The server keeps the requests from the first fall too, so one further report brings the total
  // to two.
  EXPECT_EQ(lossReports(2), 2);
}

TEST_F(BallFlowTest, AfterAWinTheBallStopsSinkingAndSlidesOnAlongZ) {
  Play();
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::Win);
  EXPECT_FLOAT_EQ(body->drag(), 5.0f);
  // Each axis gets a different nonzero speed, so the checks can tell them apart: x and y must be
  // exactly zero after the frame, while z is only slowed by the drag of 5.
  PutBall({0, 0, 0}, {2, -3, 4});
  Frame();
  glm::vec3 v = body->velocity();
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_GT(v.z, 0.0f);
  ExpectNear(model.transform().forward(), {0, 0, 1});  // faces along z, no speed guard
}

TEST_F(BallFlowTest, SubModelsTakeTheirTurnOnPlayAndFaceTheShop) {
  struct Case {
    int ball;
    glm::quat showcase;  // the sub-model's world rotation in the shop
  };
  // Two ball ids that take different paths: 1022 must fill the grenades reference and 1017 the
  // orange one, each with its own shop rotation.
  for (Case c : {Case{1022, engine::math::Euler(0, 90, 0)}, Case{1017, glm::quat(1, 0, 0, 0)}}) {
    SCOPED_TRACE(c.ball);
    GameData::Instance().data.curSphereId = c.ball;
    // Both references are emptied so that the second case has to find the sub-model again and
    // cannot pass on what the first case left behind.
    fix->grenades = nullptr;
    fix->orange = nullptr;
    sub.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    engine::LogCapture log;
    // Playing twice catches a turn that adds up. For 1017, a quarter turn applied relatively would
    // end at 180 degrees instead of 90.
    for (int run = 0; run < 2; ++run) {
      Play();
      Frame();
      GameFlowMgr::Instance().Ready();
    }
    engine::GameObject* taken = c.ball == 1022 ? fix->grenades.get() : fix->orange.get();
    EXPECT_EQ(taken, &sub);
    if (c.ball == 1022) {
      // Set twice from its then current w: still a half turn about (-1, 1, 0).
      glm::quat q = sub.transform().localRotation();
      glm::vec3 axis = glm::normalize(glm::vec3(-1, 1, 0));
      // A half turn leaves its axis where it is and reverses whatever is perpendicular to it, so
      // these two vectors pin down the rotation without comparing quaternion components.
      ExpectNear(q * axis, axis);
      ExpectNear(q * glm::vec3(0, 0, 1), {0, 0, -1});
    } else {
      EXPECT_TRUE(log.Contains("orange"));
      EXPECT_NEAR(engine::math::Angle(sub.transform().localRotation(), engine::math::Euler(0, 90, 0)), 0,
                  1e-3);
    }
    // The root gets an arbitrary tilt first, so the identity rotation expected below can only come
    // from entering the shop.
    ballRoot.transform().SetRotation(engine::math::Euler(5, 6, 7));
    EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ChooseBall);
    EXPECT_NEAR(engine::math::Angle(ballRoot.transform().rotation(), glm::quat(1, 0, 0, 0)), 0, 1e-3);
    EXPECT_NEAR(engine::math::Angle(sub.transform().rotation(), c.showcase), 0, 1e-3);
    GameFlowMgr::Instance().Ready();
  }
}

TEST_F(BallFlowTest, ABallThatNeverPlayedKeepsItsLookInTheShop) {
  GameData::Instance().data.curSphereId = 1022;
  glm::quat asset = engine::math::Euler(0, 0, 45);
  sub.transform().SetLocalRotation(asset);
  // The shop is entered straight from Ready, without the Play and frame that would have taken hold
  // of the sub-model, so its own 45 degree roll must survive.
  EventCenter::Broadcast(GameEvents::ChangeState, GamePlayState::ChooseBall);
  EXPECT_NEAR(engine::math::Angle(sub.transform().localRotation(), asset), 0, 1e-3);
}

}  // namespace
