#pragma once
// The booted game for the HUD and defeat screen tests: the HUD, the life icons, the
// page-open requests logged since a mark and a ball dropped off the course.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/screens/game_running_panel.h"
#include "game/ui/ui_manager.h"
#include "support/game_world.h"

namespace hud_test {

class HudTest : public ::testing::Test {
 protected:
  explicit HudTest(testing_support::GameWorldOptions options = {})
      : world(std::make_unique<testing_support::GameWorld>(options)) {}

  static GameDataStruct& Record() { return GameData::Instance().data; }
  static UIManager& Ui() { return UIManager::Instance(); }
  static GameRunningPanel& Hud() {
    auto* hud = dynamic_cast<GameRunningPanel*>(Ui().Window(UIName::GameRunningPanel));
    if (!hud) throw std::logic_error("the HUD is not loaded");
    return *hud;
  }

  /// Opens the page and waits until it shows.
  void Show(UIName key) {
    Ui().OpenPage(key);
    ASSERT_TRUE(world->StepUntil([key] { return Ui().isOpen(key); }));
  }

  std::shared_ptr<const engine::ui::Sprite> Picture(const char* name) {
    return world->assets().Load<engine::ui::Sprite>(std::string("Assets/MyGame/UI/") + name);
  }
  /// 'o' for an icon showing a life left, 'x' for a lost one, from the first icon.
  std::string Icons() {
    auto life = Picture("life.png"), lost = Picture("life_lost.png");
    std::string out;
    for (engine::ui::Image* icon : Hud().hpArr)
      out += icon->sprite() == life ? 'o' : icon->sprite() == lost ? 'x' : '?';
    return out;
  }

  std::size_t Mark() const { return world->log().lines().size(); }
  /// The page keys asked for since `mark`, in order.
  std::vector<std::string> OpenedSince(std::size_t mark) const {
    std::vector<std::string> keys;
    auto lines = world->log().lines();
    for (std::size_t i = mark; i < lines.size(); ++i)
      if (lines[i].rfind("Open Page: ", 0) == 0) keys.push_back(lines[i].substr(11));
    return keys;
  }

  /// Starts the run and drops the ball beside the course, below the fall line.
  void Fall() {
    GameFlowMgr& flow = GameFlowMgr::Instance();
    world->Frame();  // the ball made in the boot's last frame starts following the state
    flow.BeginGame(false);
    world->StepFrames(2);
    // Off to the side: under the course the level's pillars would push it back up. A ball at rest
    // is not checked, so it is already falling.
    glm::vec3 below{300, flow.deadPoint.y - 1, 0};
    engine::GameObject& ball = *flow._playerBall.get();
    ball.transform().SetPosition(below);
    auto* body = ball.GetComponent<engine::Rigidbody>();
    body->SetPosition(below);
    body->SetVelocity({0, -5, 0});
    body->SetAngularVelocity(glm::vec3(0));
    world->Frame();
  }

  std::unique_ptr<testing_support::GameWorld> world;
};

}  // namespace hud_test
