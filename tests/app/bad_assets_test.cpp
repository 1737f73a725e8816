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
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

// Each test gets a private copy of the shipped assets, so it can break files without touching the
// source tree or another test.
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
    // Separate logs, so the second run can't pass on text left by the first.
    const fs::path log = dir / (headless ? "headless.log" : "window.log");
    std::vector<std::string> args = {
        "--frames", "100000",    "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(),
        "--log",    log.string()};
    if (headless) args.insert(args.begin(), "--headless");
    auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::ifstream in(log);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string logText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("boot stopped: table \"Shop\", line 5"), std::string::npos) << logText;
  }
}

// In a window the error screen stays until the player closes it; the run then exits 1.
TEST_F(BadAssetsTest, AWindowKeepsTheReasonOnScreenUntilClosed) {
  // Opening for output truncates the file, so the table is left empty.
  std::ofstream(dir / "assets/Resources/gift.txt") << "";
  const fs::path log = dir / "log.txt";
  // Forked by hand because the test has to watch and signal the game while it runs. Leaving out
  // --frames makes this an attended window.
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
  // Polls for about 10 seconds at most (400 times 25 ms) and leaves as soon as the reason is
  // logged.
  for (int i = 0; i < 400 && logText().find("boot stopped") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The extra half second gives a game that quits right after logging time to end, so the next
  // check catches it.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = 0;
  // With WNOHANG, 0 means the child is still running; its pid would mean it had already ended.
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "still showing the reason\n" << logText();
  ::kill(pid, SIGTERM);  // closing, as the window manager would ask
  ::waitpid(pid, &status, 0);
  // Holds only if the game handled SIGTERM and exited by itself; death by the signal would leave
  // no exit code to compare.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(logText().find("boot stopped: table \"gift\""), std::string::npos) << logText();
}

TEST_F(BadAssetsTest, ALevelThatCannotBeCreatedIsReplacedAndThePlayGoesOn) {
  // Breaks one level in each of the two prefab folders; the next prefab is expected to stand in,
  // 002 for 001 and 004 for 003.
  for (const char* level : {"pre_levels/001_v01.prefab", "levels/003_v01.prefab"})
    std::ofstream(dir / "assets/Assets/MyGame/Prefabs" / level) << "{ not a prefab";
  // Reaching level 5 from a fresh record means levels 1 to 4 were passed, the two replaced ones
  // included.
  auto r = RunGame({"--headless", "--autoplay", "--until-level", "5", "--frames", "20000", "--assets",
                    (dir / "assets").string(), "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {"level 1 could not be created from Assets/MyGame/Prefabs/pre_levels/001_v01.prefab",
        "level 1 is built from Assets/MyGame/Prefabs/pre_levels/002_v01.prefab instead",
        "level 3 is built from Assets/MyGame/Prefabs/levels/004_v01.prefab instead"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

// A page of the level-passed chain that cannot be loaded (here a prefab cut off halfway) once
// left the run soft-locked after the pass: "Unhandled task error", no page, no message. Now it is
// logged once and skipped: the next page, and at the end Ready on the next level.
TEST_F(BadAssetsTest, APageThatCannotBeLoadedIsSkippedInItsChain) {
  const fs::path ui = dir / "assets/Assets/MyGame/Prefabs/UI";
  std::map<std::string, std::string> whole;
  for (const char* page : {"BoxPanel", "PasslvPanel", "GiftPanel"}) {
    std::ifstream in(ui / (std::string(page) + ".prefab"));
    whole[page].assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const auto& [page, text] : whole) {
    SCOPED_TRACE(page);
    for (const auto& [other, otherText] : whole) std::ofstream(ui / (other + ".prefab")) << otherText;
    std::ofstream(ui / (page + ".prefab")) << text.substr(0, text.size() / 2);
    const fs::path data = dir / ("data-" + page);
    // Level 4's pass opens the treasure boxes, level 5's goes straight to the level-passed screen.
    auto r =
        RunGame({"--headless", "--autoplay", "--seed", "3", "--start-level", "4", "--until-level", "6",
                 "--frames", "30000", "--assets", (dir / "assets").string(), "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string failed = "page " + page + " not loaded: ";
    std::size_t at = r.output.find(failed);
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(failed, at + 1), std::string::npos) << "logged once\n" << r.output;
    EXPECT_NE(r.output.find("Open Page: ScrollText", at), std::string::npos) << "the marquee tells\n"
                                                                             << r.output;
    EXPECT_EQ(r.output.find("Unhandled"), std::string::npos) << r.output;
  }
}

TEST_F(BadAssetsTest, CheckAssetsNamesEveryFaultOnItsOwnLine) {
  auto check = [&] { return RunGame({"--check-assets", "--assets", (dir / "assets").string()}); };
  auto clean = check();
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_NE(clean.output.find(", 0 faults"), std::string::npos) << clean.output;

  const fs::path content = dir / "assets/Assets/MyGame";
  std::ofstream(content / "Prefabs/levels/007_v01.prefab") << "{\"name\": \"level\"}";  // no markers
  std::ofstream(content / "Prefabs/levels/010_v01.prefab") << "{ broken";
  std::ofstream(content / "Prefabs/Game/CollectableCoin.prefab") << "{ broken";
  std::ofstream(content / "Sound/extra.mp3") << "not audio";
  std::ofstream(content / "Materials/extra.mat") << "[]";
  std::ofstream(dir / "assets/Resources/gift.txt") << "";
  std::ofstream(dir / "assets/Resources/LevelLife.txt", std::ios::app) << "99\t1\t2\t3\t4\t5\t6\t7\t8\t9\n";
  // What the boot loads by name and nothing else would miss: a sound and a page.
  fs::remove(content / "Sound/win.mp3");
  fs::remove(content / "Prefabs/UI/GiftPanel.prefab");
  // A symlink loop once stopped the whole check with "fatal: filesystem error".
  fs::create_symlink("loop.prefab", content / "Prefabs/loop.prefab");
  // A level of more rigid bodies than a frame can step, though every one of them is sound.
  {
    std::ifstream in(content / "Prefabs/levels/012_v01.prefab");
    auto level = nlohmann::json::parse(in);
    for (int i = 0; i < 201; ++i)
      level["children"].push_back({{"name", "Crate " + std::to_string(i)},
                                   {"components", {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}}}}});
    std::ofstream(content / "Prefabs/levels/012_v01.prefab") << level.dump();
  }
  auto r = check();
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::vector<std::string> faults = {
      "Assets/MyGame/Prefabs/levels/007_v01.prefab: no child \"Dummy Start\"",
      "Assets/MyGame/Prefabs/levels/007_v01.prefab: no child \"Dummy Finish\"",
      "Assets/MyGame/Prefabs/levels/010_v01.prefab:1:3",
      "Assets/MyGame/Prefabs/Game/CollectableCoin.prefab:1:3",
      "Assets/MyGame/Sound/extra.mp3\": no MPEG audio frames",
      "Assets/MyGame/Sound/win.mp3",
      "Assets/MyGame/Prefabs/UI/GiftPanel.prefab",
      "Assets/MyGame/Prefabs/loop.prefab: Too many levels of symbolic links",
      "rigid bodies, more than the 200 a level may have",
      "Assets/MyGame/Materials/extra.mat",
      "table \"gift\"",
      "table \"LevelLife\", line "};
  for (const std::string& fault : faults) {
    // Each fault on one line: a level's used to come from both the file walk and the level chain.
    std::istringstream lines(r.output);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(fault) != std::string::npos;
    EXPECT_EQ(count, 1) << fault << "\n" << r.output;
  }
  EXPECT_NE(r.output.find(", " + std::to_string(faults.size()) + " faults"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("where the header has"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("fatal"), std::string::npos) << r.output;
}

// The boot once hung on a FIFO in place of the record and grew to gigabytes on /dev/zero.
TEST(HostileRecordTest, TheGameStartsWhateverSitsInPlaceOfTheRecord) {
  // Kind 0 is a FIFO without a writer, where a plain open for reading would block; kind 1 is a
  // link to an endless stream of zeros.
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
    // is_regular_file follows links, so a link still pointing at /dev/zero would fail here as
    // well.
    EXPECT_TRUE(fs::is_regular_file(record)) << "the quit saved a fresh record in its place";
    fs::remove_all(data);
  }
}

}  // namespace
