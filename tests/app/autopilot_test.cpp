/*
 * Runs the game headless as a child process and judges it by exit code, output, log and stats
 * file. Reaching the level given with --until-level ends a run with exit code 0, while using up
 * --frames first ends it with 2, so the frame count is a cap that stops a stuck bot. The fixture
 * gives each test its own temporary folder for saves, logs and stats.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

// A missing file reads as an empty string, which the JSON parser then rejects by throwing.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AutopilotRun : public testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::MakeTempDir("rollchain-autopilot-"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(AutopilotRun, PassesTheFirstLevelAndQuitsOnReachingTheSecond) {
  std::string log = (dir_ / "run.log").string();
  auto r = RunGame({"--headless", "--autoplay", "--seed", "1", "--until-level", "2", "--frames", "40000",
                    "--data-dir", (dir_ / "data").string(), "--log", log});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = ReadText(log);
  // Finding level:1 also shows that the log was written, so the absence of level:2 below means
  // something.
  EXPECT_NE(text.find("level:1"), std::string::npos) << text;
  EXPECT_EQ(text.find("level:2"), std::string::npos) << "quit only after the second level was played";
}

TEST_F(AutopilotRun, StartsAtTheGivenLevelPassesItAndWritesTheStats) {
  std::string log = (dir_ / "run.log").string();
  std::string stats = (dir_ / "stats.json").string();
  auto r =
      RunGame({"--headless", "--autoplay", "--seed", "1", "--start-level", "2", "--until-level", "3",
               "--frames", "40000", "--data-dir", (dir_ / "data").string(), "--log", log, "--stats", stats});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = ReadText(log);
  EXPECT_NE(text.find("level:2"), std::string::npos) << text;
  EXPECT_EQ(text.find("level:1"), std::string::npos) << text;

  auto json = nlohmann::json::parse(ReadText(stats));
  // The run starts at level 2 and stops on reaching 3, so exactly one level is passed.
  EXPECT_EQ(json.at("levelsPassed"), 1);
  EXPECT_GE(json.at("falls").get<int>(), 0);
  // A heart adds a life, and the HUD keeps the record's lives within five.
  EXPECT_GE(json.at("livesLeft").get<int>(), 1);
  EXPECT_LE(json.at("livesLeft").get<int>(), 5);
  EXPECT_GT(json.at("coins").get<int>(), 0) << "level 2 lays its coins along the way";
  long long frames = json.at("frames");
  EXPECT_GT(frames, 0);
  // Staying below the cap shows the run ended by reaching level 3, not by running out of frames.
  EXPECT_LT(frames, 40000);
  const auto& ms = json.at("frameMs");
  double median = ms.at("median"), p99 = ms.at("p99"), max = ms.at("max");
  EXPECT_GT(median, 0.0);
  EXPECT_LE(median, p99);
  EXPECT_LE(p99, max);
  // The boot's frames are counted apart, so the play figures are frames of play.
  const auto& boot = json.at("bootMs");
  EXPECT_GT(boot.at("frames").get<long long>(), 0);
  // The total includes the slowest frame, so it can't be smaller than the maximum.
  EXPECT_GE(boot.at("total").get<double>(), boot.at("max").get<double>());
  EXPECT_TRUE(boot.contains("warmUp"));
  ASSERT_EQ(json.at("levels").size(), 1u);
  EXPECT_EQ(json.at("levels")[0].at("level"), 2);
  EXPECT_EQ(json.at("bot"), "precise");
}

TEST_F(AutopilotRun, TheHumanBotPassesTheFirstLevelTheSameWayForTheSameSeed) {
  // Each play has its own data folder, so no saved progress passes from one run to the next. The
  // check inside is EXPECT because ASSERT returns without a value, which a lambda returning JSON
  // can't do.
  auto play = [&](const std::string& seed, const std::string& name) {
    std::string stats = (dir_ / (name + ".json")).string();
    auto r = RunGame({"--headless", "--autoplay", "--bot", "human", "--seed", seed, "--until-level", "2",
                      "--frames", "40000", "--data-dir", (dir_ / name).string(), "--stats", stats});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return nlohmann::json::parse(ReadText(stats));
  };
  auto first = play("4", "a"), again = play("4", "b"), other = play("5", "c");
  EXPECT_EQ(first.at("bot"), "human");
  EXPECT_EQ(first.at("levelsPassed"), 1);
  // Only the level records are compared; measured frame times differ between runs even with one
  // seed.
  EXPECT_EQ(first.at("levels"), again.at("levels")) << "one seed, one run";
  EXPECT_NE(first.at("levels"), other.at("levels")) << "another seed, another hand";
}

TEST_F(AutopilotRun, AnUnknownBotIsRefused) {
  auto r = RunGame({"--headless", "--autoplay", "--bot", "robot", "--frames", "1"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("robot"), std::string::npos) << r.output;
}

TEST_F(AutopilotRun, AnUntilLevelNotReachedIsAFailure) {
  // Without --autoplay no bot steers, and 60 frames run out while level 2 is still ahead.
  auto r = RunGame({"--headless", "--seed", "1", "--until-level", "2", "--frames", "60", "--data-dir",
                    (dir_ / "data").string()});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("level 2 not reached"), std::string::npos) << r.output;
}

}  // namespace
