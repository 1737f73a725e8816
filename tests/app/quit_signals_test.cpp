// The closing signals end a run like closing the window: the quit notification saves the record
// and the process exits 0, headless or windowed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/https_server.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Forks, and the child replaces itself with the game while the parent gets the pid back at once
// and has to wait on it later. If the exec fails, the child leaves with 127 instead of running on
// into a second copy of the tests.
pid_t Start(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // The pointers borrow the strings in args, which stay in place until the exec. The array must
    // end in a null pointer.
    std::vector<char*> argv{const_cast<char*>(ROLLCHAIN_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    ::execv(ROLLCHAIN_BINARY, argv.data());
    ::_exit(127);
  }
  return pid;
}

// Polls up to 600 times with 50 ms between reads, so it gives up after about 30 seconds. A log
// that does not exist yet reads as empty and counts as not there yet.
bool WaitForLine(const fs::path& log, const std::string& text) {
  for (int i = 0; i < 600; ++i) {
    if (Slurp(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(QuitSignalsTest, EachClosingSignalSavesAndExitsZero) {
  struct Case {
    int signal;
    const char* name;
    bool headless;
  };
  for (const Case& c :
       {Case{SIGINT, "SIGINT", true}, Case{SIGTERM, "SIGTERM", true}, Case{SIGHUP, "SIGHUP", true},
        Case{SIGHUP, "SIGHUP", false}, Case{SIGINT, "SIGINT", false}}) {
    SCOPED_TRACE(std::string(c.name) + (c.headless ? " headless" : " windowed"));
    const fs::path dir = testing_support::MakeTempDir("rollchain-signal-");
    std::vector<std::string> args = {"--data-dir", dir.string(), "--log", (dir / "log.txt").string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    pid_t pid = Start(args);
    // A first start at rest on the main menu: nothing saves until the quit does.
    ASSERT_TRUE(WaitForLine(dir / "log.txt", "Open Page: TopUI")) << Slurp(dir / "log.txt");
    const fs::path record = dir / "MMData/data/PlayerData.json";
    // With no record before the signal, the one found after the exit can only come from the quit.
    EXPECT_FALSE(fs::exists(record));
    ::kill(pid, c.signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A process killed by the signal's default action has no exit code, so this must hold before
    // WEXITSTATUS means anything.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::is_regular_file(record)) << "the quit notification saved the record";
    EXPECT_NE(Slurp(dir / "log.txt").find(std::string("quitting on ") + c.name), std::string::npos);
    fs::remove_all(dir);
  }
}

}  // namespace
