// What the booted game shows around the HUD's events: the pause for the confetti before the pass
// screens, the coin counter's bump, the lost life's pop and the fall's dimming. None of it changes
// which pages open, in which order, or what is saved.
#include <gtest/gtest.h>

#include "engine/fx/effects.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "hud_world.h"

namespace hud_test {
namespace {

class HudFeedbackTest : public HudTest {
 protected:
  explicit HudFeedbackTest(testing_support::GameWorldOptions options = {}) : HudTest(options) {}
  engine::fx::Effects& Fx() {
    auto* fx = world->scene().service<engine::fx::Effects>();
    if (!fx) throw std::logic_error("no effects layer in the booted game");
    return *fx;
  }
  // A gate of the current level with the four parts it looks for.
  FinishGateLogic& Gate() {
    engine::Scene& scene = world->scene();
    engine::GameObject& root = scene.CreateObject("FinishGate(Clone)");
    for (const char* part : {"gate_ring", "BlockCollider", "ParticleSystem", "trigger line"})
      scene.CreateObject(part, &root);
    auto& gate = root.AddComponent<FinishGateLogic>();
    gate.level = Record().curLevel;
    gate.RefreshState();
    return gate;
  }
};

TEST_F(HudFeedbackTest, AWinAtTheGateThrowsConfettiAndOpensTheSameScreensAPauseLater) {
  Show(UIName::GameRunningPanel);
  FinishGateLogic& gate = Gate();
  std::size_t mark = Mark();
  gate.Win();
  EXPECT_GT(Fx().particles().alive(), 50u);
  EXPECT_EQ(GameData::Instance().Load().curLevel, 2) << "saved at once, as before";
  EXPECT_TRUE(OpenedSince(mark).empty());
  world->StepSeconds(FinishGateLogic::kPassPause - 0.1f);
  EXPECT_TRUE(OpenedSince(mark).empty());
  EXPECT_TRUE(Ui().isOpen(UIName::GameRunningPanel));
  world->StepSeconds(0.15f);
  EXPECT_EQ(OpenedSince(mark), (std::vector<std::string>{"PasslvPanel", "TopUI"}));
  EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));
  world->StepSeconds(2.5f);
  EXPECT_TRUE(Fx().idle()) << "the confetti is all gone";
}

// The record already holds the next level while the confetti plays: a skip taken then would land
// in the level after it. The HUD still shows, but its button takes no press until it shows again.
class HudPassPauseTest : public HudFeedbackTest {
 protected:
  HudPassPauseTest() : HudFeedbackTest({.offlineAds = true}) {}
  int jumps = 0;
  CallBack<> countJump{[this] { ++jumps; }};
  Subscription listening = EventCenter::AddListener(UIEvent::JumpLevelNode, countJump);
};

TEST_F(HudPassPauseTest, TheSkipButtonTakesNoPressBetweenTheGateAndThePassScreens) {
  Show(UIName::GameRunningPanel);
  Gate().Win();
  ASSERT_TRUE(Ui().isOpen(UIName::GameRunningPanel));
  ASSERT_TRUE(world->Tap(UIName::GameRunningPanel, "jump"));
  world->StepSeconds(4.0f);  // an offline video would have granted by now
  EXPECT_EQ(jumps, 0);
  EXPECT_EQ(Record().curLevel, 2);
  EXPECT_FALSE(Ui().isOpen(UIName::GameRunningPanel));

  // The next run's HUD skips again.
  Ui().ClosePage(UIName::PasslvPanel);
  Show(UIName::GameRunningPanel);
  ASSERT_TRUE(world->Tap(UIName::GameRunningPanel, "jump"));
  world->StepSeconds(4.0f);
  EXPECT_EQ(jumps, 1);
}

TEST_F(HudFeedbackTest, TheCoinCounterBumpsAndSettles) {
  Show(UIName::GameRunningPanel);
  engine::Transform& counter = Hud().coinPanel->transform();
  EventCenter::Broadcast(UIEvent::AddLevelCoin, 10);
  world->StepFrames(6);
  EXPECT_GT(counter.localScale().x, 1.1f);
  world->StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(counter.localScale().x, 1.0f);
}

TEST_F(HudFeedbackTest, AFallDimsThePictureAndTheLostLifePopsWhenTheHudShowsAgain) {
  Record().hpSphere = 3;
  Show(UIName::GameRunningPanel);
  Fall();
  EXPECT_EQ(Record().hpSphere, 2);
  world->StepFrames(3);
  EXPECT_GT(Fx().flash().w, 0.0f);
  world->StepSeconds(0.7f);
  EXPECT_EQ(Fx().flash().w, 0.0f);

  Show(UIName::GameRunningPanel);  // the next run
  engine::Transform& lost = Hud().hpArr[2]->transform();
  world->StepFrames(10);
  EXPECT_GT(lost.localScale().x, 1.2f);
  world->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(lost.localScale().x, 1.0f);
  EXPECT_EQ(Icons(), "ooxxx");
}

}  // namespace
}  // namespace hud_test
