// Where the ghost is at a level time, between the recorded positions.
#include "game/replay/ghost_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(GhostPathTest, PositionsAtLevelTimesAreBetweenTheSamplesAroundThem) {
  // 0.1 s apart from the tap: along x, then up.
  const std::vector<glm::vec3> path = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  struct Case {
    double time;
    std::optional<glm::vec3> at;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {-0.01, std::nullopt},  // before the level's first tap
      {nan, std::nullopt},       {0.0, glm::vec3(0, 0, 0)},       {0.05, glm::vec3(0.5f, 0, 0)},
      {0.1, glm::vec3(1, 0, 0)}, {0.125, glm::vec3(1.25f, 0, 0)}, {0.275, glm::vec3(2, 3, 0)},
      {0.3, glm::vec3(2, 4, 0)},  // the run's last sample
      {0.31, std::nullopt},       // past the gate: the ghost is gone
  };
  for (const Case& c : cases) {
    std::optional<glm::vec3> at = GhostPositionAt(path, c.time);
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.time;
    if (!at) continue;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR((*at)[k], (*c.at)[k], 1e-5f) << c.time;
  }
  EXPECT_FALSE(GhostPositionAt({}, 0.0));
  const std::vector<glm::vec3> one = {{3, 2, 1}};
  EXPECT_EQ(GhostPositionAt(one, 0.0), glm::vec3(3, 2, 1));
  EXPECT_FALSE(GhostPositionAt(one, 0.05));
}

}  // namespace
