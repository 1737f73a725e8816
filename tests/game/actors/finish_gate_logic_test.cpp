/*
 * Runs a finish gate in a real scene and checks when it is open, what the ball's passage sets off
 * and how much progress it reports. The fixture builds the gate's child objects and the root of
 * level 2, then each test sets the gate's level and usually calls RefreshState to open or close
 * it. Outcomes are read from event listeners, from the game flow's finish node and from which
 * children are active. Game data, flow and level loading are reached through shared instances, so
 * the fixture sets the current level again for every test.
 */
#include "game/actors/finish_gate_logic.h"

#include "actor_scene.h"
#include "engine/platform/log.h"
#include "game/actors/confetti_throw.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_play_state.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"

namespace actors_test {
namespace {

// The level root stays at the origin and the gate stands at z 10, so the distance that progress is
// measured over is 10.
class FinishGateTest : public ActorScene {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  FinishGateTest() {
    GameData::Instance().data.curLevel = 2;
    GameFlowMgr::Instance().InitAdManager();
    engine::GameObject& levelRoot = scene.CreateObject("Level2");
    LevelLoadMgr::Instance().levels[2] = engine::Ref<LevelData>(levelRoot.AddComponent<LevelData>());

    root = &scene.CreateObject("FinishGate(Clone)");
    root->transform().SetPosition({0, 0, 10});
    root->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    scene.CreateObject("gate_ring", root);
    Box("BlockCollider", root, {4, 4, 0.2f}, false);
    // Starts hidden, so finding it active later shows that a win turned it on.
    scene.CreateObject("ParticleSystem", root).SetActive(false);
    // One unit behind the blocking box, at z 11: a ball has to get past the block's place before
    // it can touch the trigger.
    Box("trigger line", root, {4, 4, 0.2f}).transform().SetLocalPosition({0, 0, 1});
    scene.CreateObject("Terrain Normal", root);
    gate = &root->AddComponent<FinishGateLogic>();
    listeners_ += EventCenter::AddListener(UIEvent::UpdateLevelSchedule, CallBack<float>([this](float p) {
                                             ++reports;
                                             progress = p;
                                           }));
  }
  // Ring and block are active exactly when the trigger line is not, so a gate either stops the
  // ball or lets it win.
  void ExpectOpen(bool open) {
    EXPECT_EQ(gate->isCurrentLevel, open);
    EXPECT_EQ(root->FindChild("gate_ring")->activeSelf(), !open);
    EXPECT_EQ(root->FindChild("BlockCollider")->activeSelf(), !open);
    EXPECT_EQ(root->FindChild("trigger line")->activeSelf(), open);
  }
  engine::GameObject* root = nullptr;
  FinishGateLogic* gate = nullptr;
  int reports = 0;
  float progress = -1;
};

TEST_F(FinishGateTest, OpenExactlyWhileItsLevelIsCurrentRefreshedAtEveryStartOfPlay) {
  EXPECT_EQ(gate->_triggerLine, root->FindChild("trigger line"));
  EXPECT_EQ(gate->_throwParticle, root->FindChild("ParticleSystem"));
  gate->level = 2;
  gate->RefreshState();
  ExpectOpen(true);
  GameData::Instance().data.curLevel = 3;
  ExpectOpen(true);  // keeps its look until told
  EventCenter::Broadcast(GameEvents::BeginGame);
  ExpectOpen(false);
  gate->level = 3;
  EventCenter::Broadcast(GameEvents::BeginGame);
  ExpectOpen(true);
}

// From z 5 at speed 10 the weightless ball is near z 15 after one second, well past the trigger
// line at z 11. The recorded states must be a single Win, so entering and leaving the trigger may
// not report twice.
TEST_F(FinishGateTest, TheBallThroughTheOpenGateWinsOnce) {
  engine::LogCapture log;
  std::vector<GamePlayState> states;
  listeners_ += EventCenter::AddListener(
      GameEvents::ChangeState, CallBack<GamePlayState>([&](GamePlayState s) { states.push_back(s); }));
  gate->level = 2;
  gate->RefreshState();
  engine::GameObject& ball = Ball({0, 0, 5});
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10});
  // Counted after the set-up, so the difference is the sound of the win alone.
  int plays = Plays();
  PlayUntil(1.0);  // through the trigger line and beyond
  EXPECT_EQ(states, std::vector<GamePlayState>{GamePlayState::Win});
  EXPECT_EQ(GameFlowMgr::Instance()._finishNode, gate);
  EXPECT_TRUE(root->FindChild("ParticleSystem")->activeSelf());
  EXPECT_TRUE(log.Contains("level:2"));
  EXPECT_EQ(Plays(), plays + 1);
  EXPECT_GT(ball.transform().position().z, 12);  // nothing stopped it
}

// The celebration the win shows is thrown and over: nothing of it is left over the next level.
TEST_F(FinishGateTest, TheWinsCelebrationFliesFallsAndHidesItselfBackInPlace) {
  engine::GameObject& node = *root->FindChild("ParticleSystem");
  node.AddComponent<ConfettiThrow>();
  std::vector<glm::vec3> homes = {{1, 3.5f, 0}, {-2, 4, 0.5f}, {0, 4.5f, -0.8f}};
  for (glm::vec3 home : homes) scene.CreateObject("Confetti", &node).transform().SetLocalPosition(home);
  auto places = [&] {
    std::vector<glm::vec3> out;
    for (auto& piece : node.children()) out.push_back(piece->transform().localPosition());
    return out;
  };
  // The second round shows that the same node can be thrown again: each piece has to start from
  // its home, not from where it last fell.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing == 0 ? "first win" : "the next win");
    gate->Win();
    ASSERT_TRUE(node.activeSelf());
    // PlayUntil takes scene time, not a duration, so the moments below are offset from here.
    double shownAt = scene.time().time;
    PlayUntil(shownAt + 0.3);
    std::vector<glm::vec3> flying = places();
    for (std::size_t i = 0; i < homes.size(); ++i) EXPECT_GT(glm::distance(flying[i], homes[i]), 0.5f) << i;
    PlayUntil(shownAt + ConfettiThrow::kLife + 0.1);
    EXPECT_FALSE(node.activeSelf());
    EXPECT_EQ(places(), homes);
  }
}

// The block's front face is at z 9.9, so the ball's centre is held near 9.4; unhindered it would
// be near 15.
TEST_F(FinishGateTest, AClosedGateStopsTheBallAndDoesNotWin) {
  gate->level = 3;
  gate->RefreshState();
  engine::GameObject& ball = Ball({0, 0, 5});
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10});
  PlayUntil(1.0);
  EXPECT_EQ(GameFlowMgr::Instance()._finishNode, nullptr);
  EXPECT_LT(ball.transform().position().z, 10);
}

struct ProgressCase {
  glm::vec3 ball;
  float progress;
};
// GoogleTest finds this by argument lookup and uses it to print a parameter readably.
void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << "ball z " << c.ball.z << " -> " << c.progress;
}

class FinishGateProgress : public FinishGateTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(FinishGateProgress, ReportsHowFarTheBallHasComeFromTheLevelRoot) {
  gate->level = 2;
  gate->RefreshState();
  // Beside the gate's trigger, so the report is all that happens.
  engine::GameObject& ball = Ball(GetParam().ball);
  // Without a collider the ball touches nothing and stays where the case puts it.
  ball.GetComponent<engine::Collider>()->SetEnabled(false);
  GameFlowMgr::Instance()._playerBall = engine::Ref<engine::GameObject>(ball);
  Frame();
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(progress, GetParam().progress, 1e-5f);
}

// All five rows fit 1 − |10 − z| / 10 held at zero or above: z 5 gives 0.5, and z 30, which is 20
// past the gate, gives 0 and not 1.
INSTANTIATE_TEST_SUITE_P(Distances, FinishGateProgress,
                         ::testing::Values(ProgressCase{{0, 0, 10}, 1}, ProgressCase{{0, 0, 5}, 0.5f},
                                           ProgressCase{{0, 0, 0}, 0}, ProgressCase{{0, 0, -5}, 0},
                                           ProgressCase{{0, 0, 30}, 0}));

// The ball sits at the gate itself, where an open gate would report 1 on each frame.
TEST_F(FinishGateTest, AGateWhoseLevelIsNotCurrentNeverReports) {
  gate->level = 3;
  gate->RefreshState();
  GameFlowMgr::Instance()._playerBall = engine::Ref<engine::GameObject>(Ball({0, 0, 10}));
  PlayUntil(0.2);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace actors_test
