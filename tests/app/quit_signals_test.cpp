// The closing signals end a run like closing the window: the quit notification saves the record
// and the process exits 0, headless or windowed; repeats, early signals and a closed stdout
// change none of that.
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

// Ctrl+C pressed again and again: the repeats must not end the process before its quit save.
TEST(QuitSignalsTest, RepeatedSignalsDoNotCutTheQuitSaveShort) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-signal-");
  pid_t pid = Start({"--headless", "--data-dir", dir.string(), "--log", (dir / "log.txt").string()});
  ASSERT_TRUE(WaitForLine(dir / "log.txt", "Open Page: TopUI")) << Slurp(dir / "log.txt");
  int status = 0;
  for (int i = 0; i < 20000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
    ::kill(pid, SIGINT);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "MMData/data/PlayerData.json"));
  EXPECT_NE(Slurp(dir / "log.txt").find("quitting on SIGINT"), std::string::npos);
  fs::remove_all(dir);
}

// A signal that is there before main runs (here: raised while a launcher kept it blocked) is
// the game's to handle, not the default action's.
TEST(QuitSignalsTest, ASignalFromTheFirstMomentIsHandled) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-signal-");
  const std::string log = (dir / "log.txt").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, nullptr);
    ::raise(SIGTERM);
    std::freopen("/dev/null", "w", stdout);
    ::execl(ROLLCHAIN_BINARY, ROLLCHAIN_BINARY, "--headless", "--frames", "3000", "--data-dir", dir.c_str(),
            "--log", log.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(Slurp(log).find("quitting on SIGTERM"), std::string::npos) << Slurp(log);
  fs::remove_all(dir);
}

// A headless run piped into `head`: the reader goes after one line, and the run still ends as
// it would have, with its quit save and its stats.
TEST(QuitSignalsTest, AClosedPipeOnStdoutEndsNothing) {
  const fs::path dir = testing_support::MakeTempDir("rollchain-pipe-");
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(ROLLCHAIN_BINARY, ROLLCHAIN_BINARY, "--headless", "--frames", "600", "--data-dir", dir.c_str(),
            "--stats", (dir / "stats.json").c_str(), "--log", (dir / "log.txt").c_str(), nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') {
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "MMData/data/PlayerData.json")) << "the quit save";
  EXPECT_NE(Slurp(dir / "stats.json").find("\"frames\""), std::string::npos);
  EXPECT_NE(Slurp(dir / "log.txt").find("Open Page: TopUI"), std::string::npos) << "the log file went on";
  fs::remove_all(dir);
}

}  // namespace
