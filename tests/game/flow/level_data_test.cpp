/*
 * Moves the born point of level 1 in two ways, by the flow's jump node and by the message a save
 * point sends upwards, and checks where the born point, the ball and the current level end up. A
 * skip starts from the present born point: it goes on to the next save point in child order, or to
 * the next level after the last one. The fixture lets the chain settle first, because a skip may
 * need level 2 at once.
 */
#include "game/flow/level_data.h"

#include "engine/scene/scene.h"
#include "flow_world.h"

namespace flow_test {
namespace {

class LevelDataTest : public FlowTest {
 protected:
  LevelDataTest() {
    EXPECT_TRUE(ChainSettles());
    LevelData& level = Level(1);
    a = level.gameObject().FindChild("Spawnpoint");
    EXPECT_NE(a, nullptr);
  }
  /// A second save point after the level's own, in child order and along the course.
  engine::GameObject& AddB() {
    engine::GameObject& b = world->scene().CreateObject("Spawnpoint", &Level(1).gameObject());
    b.transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 8));
    return b;
  }
  void Skip() { Flow().OnJumpLevelNode(); }
  static void Touch(engine::GameObject& save) {
    // Sends the message straight from the save point, so the born point moves without physics or a
    // frame.
    save.SendMessageUpwards("OnSavePoint", {save.transform().position(), save.transform().up()});
  }
  glm::vec3 Born() { return Level(1).bornPosition; }

  engine::GameObject* a = nullptr;
};

TEST_F(LevelDataTest, SkipGoesToEachSavePointThenToTheNextLevel) {
  engine::GameObject& b = AddB();
  Skip();
  ExpectNear(Born(), a->transform().position());
  ExpectNear(BallPosition(), a->transform().position() + glm::vec3(0, 0.5f, 0));
  Skip();
  ExpectNear(Born(), b.transform().position());
  ExpectNear(BallPosition(), b.transform().position() + glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(Record().curLevel, 1);
  Skip();
  EXPECT_EQ(Record().curLevel, 2);
  ExpectNear(Born(), b.transform().position());  // the old level keeps its born point
  ExpectNear(BallPosition(), Level(2).bornPosition + glm::vec3(0, 0.5f, 0));
  // Each skip makes the ball ready once, the one that changes the level included.
  EXPECT_EQ(States(), (std::vector<GamePlayState>(3, GamePlayState::Ready)));
  ASSERT_TRUE(ChainSettles());
  EXPECT_EQ(CreatedIds(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LevelDataTest, SkipOnALevelWithoutSavePointsGoesOnAtOnce) {
  // Save points are found by their exact name, so the rename leaves the level with none.
  a->SetName("Spawnpoint (off)");
  Skip();
  EXPECT_EQ(Record().curLevel, 2);
  ExpectNear(BallPosition(), Level(2).bornPosition + glm::vec3(0, 0.5f, 0));
}

TEST_F(LevelDataTest, TheBornPointIsTheSavePointTouchedLast) {
  engine::GameObject& b = AddB();
  Touch(b);
  Touch(*a);
  ExpectNear(Born(), a->transform().position());
  // The skip goes by the born point, not by what was touched: from a the next is b, although b was
  // touched before.
  Skip();
  ExpectNear(Born(), b.transform().position());
  EXPECT_EQ(Record().curLevel, 1);
}

TEST_F(LevelDataTest, TheBallTouchingASavePointMovesTheBornPoint) {
  Flow().BeginGame(false);
  PlaceBall(a->transform().position() + glm::vec3(0, 0.5f, 0));
  ASSERT_TRUE(world->StepUntil([&] { return glm::distance(Born(), a->transform().position()) < 1e-3f; }, 30));
  EXPECT_TRUE(world->log().Contains("save"));
}

TEST_F(LevelDataTest, SkipFromABornPointThatIsNeitherStartNorSavePointDoesNothing) {
  AddB();
  Level(1).bornPosition = {2, 0, 3};
  glm::vec3 ball = BallPosition();
  Skip();
  ExpectNear(Born(), {2, 0, 3});
  EXPECT_EQ(Record().curLevel, 1);
  EXPECT_TRUE(States().empty());
  ExpectNear(BallPosition(), ball);
}

TEST_F(LevelDataTest, ResetPutsTheBornPointBackAtTheStart) {
  Touch(*a);
  Level(1).ResetLevelPoint();
  // The start lies six units along z from the root: level 1 has its root at z -6 and so starts at
  // z 0.
  ExpectNear(Born(), Level(1).transform().position() + glm::vec3(0, 0, 6));
}

}  // namespace
}  // namespace flow_test
