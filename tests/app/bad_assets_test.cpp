// Broken assets: a boot that stops ends the run with exit code 1 and the reason in the log
// (unattended runs at once, where a window would otherwise show only sky forever); a level
// asset that cannot be created is replaced and the run goes on; whatever sits in place of the
// record, the game starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

class BadAssetsTest : public testing::Test {
 protected:
  BadAssetsTest() : dir(testing_support::MakeTempDir("rollchain-assets-")) {
    fs::copy(std::string(ROLLCHAIN_SOURCE_DIR) + "/assets", dir / "assets", fs::copy_options::recursive);
  }
  ~BadAssetsTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(BadAssetsTest, ABrokenTableEndsTheRunWithExitCodeOne) {
  std::ofstream(dir / "assets/Resources/Shop.txt") << "i\ti\n\nId\tValue\n1001\t5\n1001\t6\n";
  for (bool headless : {true, false}) {
    const fs::path log = dir / (headless ? "headless.log" : "window.log");
    std::vector<std::string> args = {
        "--frames", "100000",    "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(),
        "--log",    log.string()};
    if (headless) args.insert(args.begin(), "--headless");
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::ifstream in(log);
    std::string logText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("boot stopped: table \"Shop\", line 5"), std::string::npos) << logText;
  }
}

// In a window the error screen stays until the player closes it; the run then exits 1.
TEST_F(BadAssetsTest, AWindowKeepsTheReasonOnScreenUntilClosed) {
  std::ofstream(dir / "assets/Resources/gift.txt") << "";
  const fs::path log = dir / "log.txt";
  pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(ROLLCHAIN_BINARY, ROLLCHAIN_BINARY, "--assets", (dir / "assets").c_str(), "--data-dir",
            (dir / "data").c_str(), "--log", log.c_str(), nullptr);
    ::_exit(127);
  }
  auto logText = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (int i = 0; i < 400 && logText().find("boot stopped") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "still showing the reason\n" << logText();
  ::kill(pid, SIGTERM);  // closing, as the window manager would ask
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(logText().find("boot stopped: table \"gift\""), std::string::npos) << logText();
}

TEST_F(BadAssetsTest, ALevelThatCannotBeCreatedIsReplacedAndThePlayGoesOn) {
  for (const char* level : {"pre_levels/001_v01.prefab", "levels/003_v01.prefab"})
    std::ofstream(dir / "assets/Assets/MyGame/Prefabs" / level) << "{ not a prefab";
  auto r = RunGame({"--headless", "--autoplay", "--until-level", "5", "--frames", "20000", "--assets",
                    (dir / "assets").string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {"level 1 could not be created from Assets/MyGame/Prefabs/pre_levels/001_v01.prefab",
        "level 1 is built from Assets/MyGame/Prefabs/pre_levels/002_v01.prefab instead",
        "level 3 is built from Assets/MyGame/Prefabs/levels/004_v01.prefab instead"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

TEST_F(BadAssetsTest, CheckAssetsNamesEveryFaultOnItsOwnLine) {
  auto check = [&] { return RunGame({"--check-assets", "--assets", (dir / "assets").string()}); };
  auto clean = check();
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_NE(clean.output.find(", 0 faults"), std::string::npos) << clean.output;

  const fs::path content = dir / "assets/Assets/MyGame";
  std::ofstream(content / "Prefabs/levels/007_v01.prefab") << "{\"name\": \"level\"}";  // no markers
  std::ofstream(content / "Prefabs/Game/CollectableCoin.prefab") << "{ broken";
  std::ofstream(content / "Sound/extra.mp3") << "not audio";
  std::ofstream(content / "Materials/extra.mat") << "[]";
  std::ofstream(dir / "assets/Resources/gift.txt") << "";
  std::ofstream(dir / "assets/Resources/LevelLife.txt", std::ios::app) << "99\t1\t2\t3\t4\t5\t6\t7\t8\t9\n";
  auto r = check();
  EXPECT_EQ(r.exitCode, 1) << r.output;
  for (const char* fault :
       {"Assets/MyGame/Prefabs/levels/007_v01.prefab: no child \"Dummy Start\"",
        "Assets/MyGame/Prefabs/levels/007_v01.prefab: no child \"Dummy Finish\"",
        "Assets/MyGame/Prefabs/Game/CollectableCoin.prefab:1:3",
        "Assets/MyGame/Sound/extra.mp3\": no MPEG audio frames", "Assets/MyGame/Materials/extra.mat",
        "table \"gift\"", "table \"LevelLife\", line ", "where the header has", ", 7 faults"})
    EXPECT_NE(r.output.find(fault), std::string::npos) << fault << "\n" << r.output;
}

// The boot once hung on a FIFO in place of the record and grew to gigabytes on /dev/zero.
TEST(HostileRecordTest, TheGameStartsWhateverSitsInPlaceOfTheRecord) {
  for (int kind = 0; kind < 2; ++kind) {
    const fs::path data = testing_support::MakeTempDir("rollchain-record-");
    const fs::path record = data / "MMData/data/PlayerData.json";
    fs::create_directories(record.parent_path());
    if (kind == 0) {
      ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    } else {
      fs::create_symlink("/dev/zero", record);
    }
    auto r = RunGame({"--headless", "--frames", "120", "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("not a regular file; kept as " + record.string() + ".bad-"), std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::is_regular_file(record)) << "the quit saved a fresh record in its place";
    fs::remove_all(data);
  }
}

}  // namespace
