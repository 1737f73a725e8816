// A boot that stops ends the run with exit code 1 and the reason in the log; unattended runs
// (headless, --frames) at once, where a window would otherwise show only sky forever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

TEST(BootFailureTest, ABrokenTableEndsTheRunWithExitCodeOne) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-boot-");
  fs::copy(std::string(ROLLCHAIN_SOURCE_DIR) + "/assets", dir / "assets", fs::copy_options::recursive);
  std::ofstream(dir / "assets/Resources/Shop.txt") << "i\ti\n\nId\tValue\n1001\t5\n1001\t6\n";
  for (bool headless : {true, false}) {
    std::vector<std::string> args = {"--frames", "100000", "--assets", (dir / "assets").string(), "--data-dir",
                                     (dir / "data").string()};
    if (headless) args.insert(args.begin(), "--headless");
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("boot stopped: table \"Shop\", line 5"), std::string::npos) << r.output;
  }
  fs::remove_all(dir);
}

}  // namespace
