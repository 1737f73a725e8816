#pragma once
// The booted game for the flow tests, with the state broadcasts recorded and the handles the
// tests reach for: levels by id, their gates, the ball.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/actors/finish_gate_logic.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_play_state.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"
#include "support/game_world.h"

namespace flow_test {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class FlowTest : public ::testing::Test {
 protected:
  Subscriptions listeners_;  // the test's own listeners, ended with it
  FlowTest() {
    auto states = states_;
    listeners_ += EventCenter::AddListener(
        GameEvents::ChangeState,
        CallBack<GamePlayState>([states](GamePlayState s) { states->push_back(s); }));
  }

  static LevelLoadMgr& Mgr() { return LevelLoadMgr::Instance(); }
  static GameFlowMgr& Flow() { return GameFlowMgr::Instance(); }
  static GameDataStruct& Record() { return GameData::Instance().data; }

  /// The levels created, asleep ones included.
  std::vector<int> CreatedIds() const {
    std::vector<int> ids;
    for (auto& [id, level] : Mgr().levels)
      if (level || Mgr().sleep().IsAsleep(id)) ids.push_back(id);
    return ids;
  }
  /// Frames until every level whose creation has started exists.
  bool ChainSettles(int maxFrames = 600) {
    return world->StepUntil([this] { return CreatedIds().size() == Mgr().loadedLevels.size(); }, maxFrames);
  }
  LevelData& Level(int id) {
    auto it = Mgr().levels.find(id);
    if (it == Mgr().levels.end() || !it->second) throw std::out_of_range("no level " + std::to_string(id));
    return *it->second;
  }
  std::vector<FinishGateLogic*> Gates(int level) {
    std::vector<FinishGateLogic*> out;
    for (auto* gate : world->scene().FindObjectsOfType<FinishGateLogic>(true))
      if (gate->level == level) out.push_back(gate);
    return out;
  }
  engine::GameObject& Ball() { return *Flow()._playerBall.get(); }
  glm::vec3 BallPosition() { return Ball().transform().position(); }
  void PlaceBall(glm::vec3 position, glm::vec3 velocity = glm::vec3(0)) {
    Ball().transform().SetPosition(position);
    auto* body = Ball().GetComponent<engine::Rigidbody>();
    body->SetPosition(position);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(glm::vec3(0));
  }
  std::vector<GamePlayState>& States() { return *states_; }

  std::unique_ptr<testing_support::GameWorld> world = std::make_unique<testing_support::GameWorld>();

 private:
  // Shared with the listener, which outlives the fixture on the bus.
  std::shared_ptr<std::vector<GamePlayState>> states_ = std::make_shared<std::vector<GamePlayState>>();
};

}  // namespace flow_test
