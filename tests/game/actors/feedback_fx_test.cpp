// The feedback the level objects give, in a real scene with the effects layer: the coin's sparks
// and "+10", the camera's shake when something strikes the ball, and the save ray that fades
// around whoever stands in it.
#include "game/actors/feedback_fx.h"

#include <glm/geometric.hpp>

#include "actor_scene.h"
#include "engine/fx/effects.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/camera_ctrl.h"
#include "game/actors/coin.h"
#include "game/actors/hammer.h"
#include "game/actors/save_point.h"
#include "game/actors/strike_shake.h"
#include "game/core/game_object_holder.h"
#include "game/flow/game_flow_mgr.h"
#include "game/services/game_settings.h"

namespace actors_test {
namespace {

// Adds the effects layer and a camera rig to the base scene. The rig stands at z −50 and the
// camera hangs from it 3 up and 6 back, so it starts at (0, 3, −56), far from what the tests place
// near the origin. The control sits on the rig, but a shake is measured on the child camera's
// local position, so rig movement does not count as shake.
class FeedbackTest : public ActorScene {
 protected:
  FeedbackTest() {
    fx = &scene.CreateObject("Effects").AddComponent<engine::fx::Effects>();
    engine::GameObject& rig = scene.CreateObject("CameraHolder");
    rig.transform().SetPosition({0, 0, -50});
    camera = &scene.CreateObject("Main Camera", &rig);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetLocalPosition({0, 3, -6});
    ctrl = &rig.AddComponent<CameraCtrl>();
  }
  engine::fx::Effects* fx = nullptr;
  engine::GameObject* camera = nullptr;
  CameraCtrl* ctrl = nullptr;
};

// Coin and ball share one position, so they overlap from the start and the pickup needs no flight;
// two frames are enough for it to happen.
TEST_F(FeedbackTest, ACoinThrowsSparksAndARisingTenAndLeavesNothingBehind) {
  engine::GameObject& root = scene.CreateObject("CollectableCoin(Clone)");
  root.transform().SetPosition({0, 0, 5});
  // The coin's trigger volume is on this child, not on the object that carries Coin.
  Box("Container", &root);
  root.AddComponent<Coin>();
  engine::GameObject& ball = Ball({0, 0, 5});
  GameFlowMgr::Instance()._playerBall = engine::Ref<engine::GameObject>(ball);
  Frame();
  Frame();
  ASSERT_GT(fx->particles().alive(), 0u);
  ASSERT_EQ(fx->texts().alive(), 1u);
  EXPECT_EQ(fx->texts().texts()[0].text, "+10");
  // The text's anchor must already be between 0.7 and 1.1 from the coin's centre; the wide
  // tolerance leaves room for its rise.
  EXPECT_NEAR(glm::distance(fx->texts().texts()[0].anchor, glm::vec3(0, 0, 5)), 0.9f, 0.2f);
  // The time counts from the scene's start, so sparks and text together have under 1.5 s to run
  // out.
  PlayUntil(1.5);
  EXPECT_TRUE(fx->idle());
}

TEST_F(FeedbackTest, AStrikeOnTheBallShakesTheCameraBrieflyAndPutsItBackExactly) {
  // What strikes: the hammers carry the shake, and so do the spawners' shots.
  engine::GameObject& hammer = scene.CreateObject("Hammer1");
  hammer.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  hammer.AddComponent<Hammer>();
  // Nothing here adds StrikeShake by hand: adding Hammer alone must bring it along.
  EXPECT_NE(hammer.GetComponent<StrikeShake>(), nullptr);

  // The block's near face is at z 2 and the ball's front starts at z 0.5, so at speed 8 they meet
  // after about 1.5 / 8 = 0.19 s, early in the 1.5 s watched.
  engine::GameObject& block = Box("Hammer head", nullptr, glm::vec3(2), false);
  block.transform().SetPosition({0, 0, 3});
  block.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  block.AddComponent<StrikeShake>();
  engine::GameObject& ball = Ball({0, 0, 0});
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8});
  const glm::vec3 rest = camera->transform().localPosition();
  float largest = 0;
  // −1 means not seen yet; each time is taken once, at the first frame that shows the change.
  double began = -1, ended = -1;
  while (Now() < 1.5) {
    Frame();
    float off = glm::distance(camera->transform().localPosition(), rest);
    largest = std::max(largest, off);
    if (ctrl->shake.active() && began < 0) began = Now();
    if (began >= 0 && !ctrl->shake.active() && ended < 0) ended = Now();
  }
  ASSERT_GE(began, 0) << "the hit shook the camera";
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, 0.3f);
  EXPECT_LT(ended - began, 0.3);
  // An exact comparison: even a tiny offset left in the local position fails.
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

// The ball's front starts 0.3 short of the block's face and closes at 0.8, so contact comes after
// about 0.4 s, well within the second watched. A missing shake is therefore down to the low speed,
// not to a missed hit.
TEST_F(FeedbackTest, ABallRollingGentlyIntoAStrikerDoesNotShakeTheCamera) {
  engine::GameObject& block = Box("Post", nullptr, glm::vec3(2), false);
  block.transform().SetPosition({0, 0, 3});
  block.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  block.AddComponent<StrikeShake>();
  engine::GameObject& ball = Ball({0, 0, 1.2f});
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0.8f});
  bool shook = false;
  while (Now() < 1.0) {
    Frame();
    // Latched over the frames, so a shake that is over before the loop ends still counts.
    shook = shook || ctrl->shake.active();
  }
  EXPECT_FALSE(shook);
}

// Less motion, asked for in the settings: no shake, no flash on a fall, and fewer, slower
// pieces of confetti.
TEST_F(FeedbackTest, ReducedMotionDropsTheShakeAndTheFlashAndCalmsTheConfetti) {
  struct Seen {
    bool shook, flashed;
    size_t confetti;
  };
  // Plays all three effects under one setting and samples them after a single frame, while they
  // are fresh. Clearing first keeps one run's particles out of the next run's count.
  auto play = [&](bool reduced) {
    GameSettings settings;
    settings.game.reducedMotion = reduced;
    GameSettings::SetCurrent(settings);
    fx->Clear();
    feedback::StrikeShake(scene);
    feedback::FallFade(scene);
    feedback::Confetti(scene, {0, 0, 0});
    Frame();
    Seen seen{ctrl->shake.active(), fx->flash().w > 0.0f, fx->particles().alive()};
    // Three more seconds let this run's shake and flash die down, so they cannot be read as the
    // next run's.
    PlayUntil(scene.time().time + 3.0);
    return seen;
  };
  Seen full = play(false), calm = play(true);
  // The current settings outlive the test, so the defaults are put back before the checks.
  GameSettings::SetCurrent(GameSettings{});
  EXPECT_TRUE(full.shook);
  EXPECT_TRUE(full.flashed);
  EXPECT_FALSE(calm.shook);
  EXPECT_FALSE(calm.flashed);
  EXPECT_GT(calm.confetti, 0u);
  EXPECT_LT(calm.confetti * 2, full.confetti);
}

TEST_F(FeedbackTest, TheSaveRayFadesWhileTheCameraStandsInItAndComesBackAfter) {
  GameObjectHolder::Instance().heart = Prefab(R"({"name": "heart"})");
  engine::GameObject& point = Box("Spawnpoint", nullptr, glm::vec3(2));
  point.transform().SetPosition({0, 0, 20});
  // The ray's centre is 4 above the point and it is 8 high, so it spans y 0 to 8 around x 0, z 20,
  // with radius 0.3.
  engine::GameObject& ray = scene.CreateObject("RayOn", &point);
  ray.transform().SetLocalPosition({0, 4, 0});
  ray.AddComponent<engine::MeshFilter>().SetPrimitive(
      {.shape = engine::PrimitiveShape::kCylinder, .radius = 0.3f, .height = 8});
  auto& look = ray.AddComponent<engine::MeshRenderer>();
  for (const char* name : {"Sparkles On", "Sparkles Off"}) scene.CreateObject(name, &point);
  auto& save = point.AddComponent<SavePoint>();
  save.Open();
  Frame();
  EXPECT_FLOAT_EQ(look.color().w, look.material()->color.w);

  EXPECT_TRUE(save.InsideRay({0.2f, 3, 20}, 0.0f));
  // With the margin the ray's top is at 8.5, so y 9 is outside; below, 0.7 from the axis is inside
  // because the reach is 0.3 + 0.5 = 0.8.
  EXPECT_FALSE(save.InsideRay({0, 9, 20}, 0.5f));
  EXPECT_TRUE(save.InsideRay({0.7f, 3, 20}, 0.5f)) << "the margin counts";
  // The camera's own offset of 3 puts it at y 6, still under the ray's top at 8.
  ctrl->transform().SetPosition({0.2f, 3, 26});  // the camera, 6 back from the rig, in the ray
  PlayUntil(0.5);
  EXPECT_FLOAT_EQ(look.color().w, 0.0f);
  ctrl->transform().SetPosition({0, 0, -50});
  PlayUntil(1.0);
  // The ray returns to its material's own alpha, which need not be 1.
  EXPECT_FLOAT_EQ(look.color().w, look.material()->color.w);
}

}  // namespace
}  // namespace actors_test
