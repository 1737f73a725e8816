// The guide ghost's path: the human bot plays a level headless in the background, and its pass
// is delivered as the level's guide.
#include "app/guide_runs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

TEST(GuideRunsTest, TheHumanBotsPassOfALevelIsDeliveredAsItsGuide) {
  std::map<int, std::vector<glm::vec3>> delivered;
  {
    GuideRuns guides(ROLLCHAIN_BINARY, std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "assets",
                     [&](int level, std::vector<glm::vec3> path) { delivered[level] = std::move(path); });
    guides.Request(1);
    guides.Request(2);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (guides.busy() && std::chrono::steady_clock::now() < until) {
      guides.AfterFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(guides.busy());
  }
  ASSERT_EQ(delivered.size(), 2u);
  for (const auto& [level, path] : delivered) {
    SCOPED_TRACE(level);
    ASSERT_GT(path.size(), 20u);
    // From the start pad to the gate, a level's length away.
    EXPECT_GT(glm::distance(path.front(), path.back()), 20.0f);
  }
  EXPECT_NE(delivered[1], delivered[2]);  // each its own level
}

}  // namespace
