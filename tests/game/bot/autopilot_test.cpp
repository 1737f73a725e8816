#include "game/bot/autopilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/actors/drag_control.h"
#include "support/run_binary.h"

namespace {

// The bot's drag, fed back through the game's own drag law, must give the push it wanted.
TEST(AutopilotTest, DragGivesBackTheWantedPushUnderAnyHeading) {
  struct Case {
    glm::vec3 force;
    float yaw;
    bool landed;
  };
  for (const Case& c : {Case{{0, 0, 30}, 0, true}, Case{{12, 0, -5}, 90, true}, Case{{-7, 0, 20}, 215, false},
                        Case{{40, 0, 40}, 359.5f, false}}) {
    glm::vec2 drag = Autopilot::DragFor(c.force, c.yaw, c.landed);
    glm::vec3 push = DragForce(drag, c.landed, c.yaw);
    EXPECT_NEAR(push.x, c.force.x, 1e-3f) << c.yaw;
    EXPECT_NEAR(push.y, 0.0f, 1e-3f) << c.yaw;
    EXPECT_NEAR(push.z, c.force.z, 1e-3f) << c.yaw;
  }
  // A landed ball takes three times the push per pixel, so it needs a third of the drag.
  EXPECT_NEAR(Autopilot::DragFor({0, 0, 30}, 0, true).y, 10.0f, 1e-4f);
  EXPECT_NEAR(Autopilot::DragFor({0, 0, 30}, 0, false).y, 30.0f, 1e-4f);
}

TEST(AutopilotTest, PursuitPointRunsAheadAlongTheRouteAndPastItsEnd) {
  // An L-shaped route: 10 units forward, then 10 to the right.
  std::vector<glm::vec2> route{{0, 0}, {0, 10}, {10, 10}};
  struct Case {
    glm::vec2 at;
    float ahead;
    glm::vec2 expected;
  };
  for (const Case& c : {
           Case{{0, 2}, 3, {0, 5}},      // on the route
           Case{{2, 2}, 3, {0, 5}},      // beside it: from the nearest point, not from the ball
           Case{{0, 8}, 5, {3, 10}},     // round the corner
           Case{{10, 10}, 4, {14, 10}},  // past the end, straight on
           Case{{0, -5}, 1, {0, 1}},     // before the start
       }) {
    glm::vec2 p = Autopilot::PursuitPoint(route, c.at, c.ahead);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.at.x << "," << c.at.y;
  }
}

// Whole levels, played fresh by the game binary: the levels that bring in the waiting ferry (6),
// the ferry that never stops (13) and the two bridges that tip under the ball (16, 19), each on
// its own, and the set pieces: a fork (11), an S-bend (22) and a half-pipe (45). Rolling on at the
// gap instead of waiting, wandering off the middle of a bridge, or steering into the hole between
// a fork's lanes loses the ball every time.
TEST(AutopilotTest, WaitsForFerriesCrossesTippingBridgesAndTakesTheSetPieces) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "rollchain-autopilot-ferries";
  for (int level : {6, 13, 16, 19, 11, 22, 45}) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::filesystem::path stats = dir / "stats.json";
    auto r = testing_support::RunGame({"--headless", "--autoplay", "--seed", "1", "--start-level",
                                       std::to_string(level), "--until-level", std::to_string(level + 1),
                                       "--frames", "21600", "--data-dir", (dir / "data").string(), "--stats",
                                       stats.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(stats);
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    EXPECT_EQ(json.at("levelsPassed"), 1);
    EXPECT_LE(json.at("falls").get<int>(), 1);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
