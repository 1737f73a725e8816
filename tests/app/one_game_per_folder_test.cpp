// Two copies of the game on one data folder: the second says why and leaves without touching
// anything, so the first one's progress is never overwritten by a stale record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/data/game_data_codec.h"
#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

// A file that is missing or cannot be opened reads as an empty string, which lets the boot loop
// below poll a log the first copy has not created yet.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Anything that does not decode as a record gives -1, so a missing or damaged file fails the
// comparison with the expected level.
int StoredLevel(const fs::path& record) {
  const std::string bytes = Slurp(record);
  GameDataDecoded d = DecodeGameData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return d.status == GameDataDecoded::Record ? d.record.curLevel : -1;
}

TEST(OneGamePerFolderTest, ASecondCopySaysSoAndLeavesTheFolderAlone) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-lock-");
  // The picture goes into a folder of its own, since any new entry under `dir` would count as a
  // trace left by the second copy.
  const fs::path shot = fs::path(testing_support::MakeTempDir("rollchain-lock-shot-")) / "locked-out.png";
  const fs::path record = dir / "MMData/data/PlayerData.json";
  const fs::path firstLog = dir / "first.log";
  // The game replaces the forked child through exec, so `first` is the game's own process id,
  // which the message check and the SIGTERM below both need. With no --frames limit it keeps
  // running until that signal.
  pid_t first = ::fork();
  if (first == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execl(ROLLCHAIN_BINARY, ROLLCHAIN_BINARY, "--headless", "--start-level", "30", "--data-dir",
            dir.c_str(), "--log", firstLog.c_str(), nullptr);
    ::_exit(127);
  }
  bool booted = false;
  // At most 600 waits of 50 ms, so about 30 seconds. The second copy must not start before the
  // first has booted, or the two would race for the folder.
  for (int i = 0; i < 600 && !booted; ++i) {
    booted = Slurp(firstLog).find("Open Page: TopUI") != std::string::npos;
    if (!booted) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(booted) << Slurp(firstLog);
  const std::string recordBefore = Slurp(record);
  const std::string firstLogBefore = Slurp(firstLog);
  // Paths only, so this finds files added or removed; changed contents are caught for the record
  // and the first log alone.
  const std::set<std::string> entriesBefore = [&] {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
    return names;
  }();

  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  // These copies ask for level 5 while the first was started at 30, so a record written by one of
  // them would differ from the snapshot. Their --frames limit ends them even if they are wrongly
  // let in.
  const Case cases[] = {
      {"headless", {"--headless", "--start-level", "5", "--frames", "60", "--data-dir", dir.string()}},
      {"window",
       {"--start-level", "5", "--frames", "20", "--screenshot", shot.string(), "--data-dir", dir.string()}},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
    // Counting newlines makes sure the refusal is the whole output, with no boot lines around it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.what << ": one line\n" << r.output;
    EXPECT_NE(r.output.find("Another copy of the game is running on this data folder: " + dir.string() +
                            " is in use by process " + std::to_string(first)),
              std::string::npos)
        << c.what << "\n"
        << r.output;
  }
  EXPECT_TRUE(fs::is_regular_file(shot)) << "the window showed the error screen";
  fs::remove_all(shot.parent_path());
  EXPECT_EQ(Slurp(record), recordBefore) << "the record is as the first copy left it";
  // The first copy is still running and may have added lines, so its earlier text has to be a
  // prefix, not an exact match.
  EXPECT_TRUE(Slurp(firstLog).starts_with(firstLogBefore)) << "the first copy's log goes on, not cut";
  std::set<std::string> entriesAfter;
  for (const auto& e : fs::recursive_directory_iterator(dir)) entriesAfter.insert(e.path().string());
  EXPECT_EQ(entriesAfter, entriesBefore) << "no log, preferences or copy made by the second one";

  ::kill(first, SIGTERM);
  int status = 0;
  ::waitpid(first, &status, 0);
  // WEXITSTATUS means something only after a normal exit; a process killed by SIGTERM itself would
  // stop the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StoredLevel(record), 30);

  // The lock ends with its process: the next start plays.
  auto next = RunGame({"--headless", "--frames", "30", "--data-dir", dir.string()});
  EXPECT_EQ(next.exitCode, 0) << next.output;
  // This start passed no --start-level, so the 30 has to have come through from the stored record.
  EXPECT_EQ(StoredLevel(record), 30);
  fs::remove_all(dir);
}

// Under the lock no other copy writes here: a temporary file named after a live process (here
// init, whose id is never free) is a crashed save's all the same, and removed at start.
TEST(OneGamePerFolderTest, UnderTheLockATemporaryFileOfALiveProcessIsStale) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-lock-");
  const fs::path folder = dir / "MMData/data";
  fs::create_directories(folder);
  std::ofstream(folder / ".PlayerData.json.1.0.tmp") << "partial";
  std::ofstream(dir / ".prefs.json.1.4.tmp") << "partial";
  auto r = RunGame({"--headless", "--frames", "10", "--data-dir", dir.string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(fs::exists(folder / ".PlayerData.json.1.0.tmp")) << r.output;
  EXPECT_FALSE(fs::exists(dir / ".prefs.json.1.4.tmp"));
  // Two files were planted, but this line counts only the one beside the player record; the
  // preferences one is checked by its absence.
  EXPECT_NE(r.output.find("Player record: removed 1 temporary files left by interrupted saves"),
            std::string::npos)
      << r.output;
  fs::remove_all(dir);
}

}  // namespace
