/*
 * Runs a program as a child process and turns its exit status into a verdict. Start builds the
 * proof's arguments and Spawn launches them; Poll collects the result without blocking, and Wait
 * repeats Poll up to a deadline. A positive pid_ means a child still to be reaped, and a move
 * hands that duty to exactly one object.
 */
#include "app/verify_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/platform/log.h"

extern char** environ;

std::optional<VerifyChild> VerifyChild::Start(const std::filesystem::path& binary,
                                              const std::filesystem::path& recording,
                                              const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {"--verify", recording.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return Spawn(binary, std::move(args), "run proof");
}

std::optional<VerifyChild> VerifyChild::Spawn(const std::filesystem::path& binary,
                                              std::vector<std::string> args, std::string_view what) {
  args.insert(args.begin(), binary.string());
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so args must not change from here until the
  // spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(error) below.
  int error = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    engine::Log(std::string(what) + " not started: " + std::strerror(error));
    return std::nullopt;
  }
  return VerifyChild(pid);
}

VerifyChild& VerifyChild::operator=(VerifyChild&& other) noexcept {
  if (this != &other) {
    Stop();
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

VerifyChild::~VerifyChild() { Stop(); }

void VerifyChild::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaping after the kill keeps a zombie from staying behind.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<bool> VerifyChild::Poll() {
  // A verdict is given once: after it pid_ is -1 and further calls return false, even if the proof
  // passed.
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return std::nullopt;
  pid_ = -1;
  if (done < 0) return false;
  // Death by a signal counts as failure, like a nonzero exit.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<bool> VerifyChild::Wait(double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // With zero seconds the loop never polls, so even a finished child yields none.
  while (std::chrono::steady_clock::now() < until) {
    if (auto verdict = Poll()) return verdict;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}
