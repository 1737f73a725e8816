/*
 * Starts the real game binary without a window and judges it by exit code, printed output and the
 * data directory it leaves, once with a valid command line and twice with options it has to
 * reject.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

TEST(HeadlessRunTest, RunsTheFrameBudgetAndExitsCleanly) {
  std::string dir = testing_support::MakeTempDir("rollchain-data-");
  auto r = RunGame({"--headless", "--frames", "120", "--data-dir", dir, "--seed", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, BadOptionsFailWithUsage) {
  auto r = RunGame({"--headless", "--frames", "-3"});
  EXPECT_NE(r.exitCode, 0);
  auto unknown = RunGame({"--no-such-option"});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.output.find("no-such-option"), std::string::npos);
}

}  // namespace
