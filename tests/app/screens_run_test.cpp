// The autopilot through the screens: ten levels in a row, each win taken through the level-passed
// screen, the treasure boxes and the gift jar by their buttons, and the progress kept on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The pages opened between the "level:N" line and the next level's, leaving out the trial
/// offer, which comes at the next start whenever the studio has a ball to lend.
std::vector<std::string> PagesAfter(const std::vector<std::string>& log, int level) {
  std::vector<std::string> pages;
  bool in = false;
  for (const std::string& line : log) {
    if (line.rfind("level:", 0) == 0) {
      if (in) break;
      in = line == "level:" + std::to_string(level);
      continue;
    }
    if (in && line.rfind("Open Page: ", 0) == 0 && line != "Open Page: TrialPanel")
      pages.push_back(line.substr(11));
  }
  return pages;
}

class ScreensRun : public testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::MakeTempDir("rollchain-screens-"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  testing_support::RunResult Play(int untilLevel, const std::string& name) {
    return RunGame({"--headless", "--autoplay", "--seed", "1", "--until-level", std::to_string(untilLevel),
                    "--frames", "300000", "--data-dir", (dir_ / "data").string(), "--log",
                    (dir_ / (name + ".log")).string(), "--stats", (dir_ / (name + ".json")).string()});
  }
  nlohmann::json Stats(const std::string& name) {
    std::ifstream in(dir_ / (name + ".json"));
    return nlohmann::json::parse(in);
  }
  std::filesystem::path dir_;
};

TEST_F(ScreensRun, TenLevelsThroughTheScreensAndTheNextRunGoesOnFromTheEleventh) {
  auto first = Play(11, "first");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(Stats("first").at("levelsPassed"), 10);
  auto log = ReadLines(dir_ / "first.log");

  // Boot, then one line per request, the chain of a win after level 3 and after level 4.
  ASSERT_GE(log.size(), 4u);
  const std::vector<std::string> boot(log.begin(), log.begin() + 4);
  EXPECT_EQ(boot[1], "Open Page: MainPanel");
  EXPECT_EQ(boot[2], "Open Page: TopUI");
  EXPECT_EQ(boot[3], "Open Page: GameRunningPanel");
  EXPECT_EQ(PagesAfter(log, 3), (std::vector<std::string>{"PasslvPanel", "TopUI", "GiftPanel", "MainPanel",
                                                          "TopUI", "GameRunningPanel"}));
  EXPECT_EQ(PagesAfter(log, 4), (std::vector<std::string>{"BoxPanel", "TopUI", "PasslvPanel", "GiftPanel",
                                                          "MainPanel", "TopUI", "GameRunningPanel"}));

  auto second = Play(12, "second");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  auto levels = Stats("second").at("levels");
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels[0].at("level"), 11);
}

}  // namespace
