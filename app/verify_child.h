#pragma once
// A proof run in the background: this same binary started with --verify on a recording, in a
// process of its own, so the game's managers (one set per process) stay untouched and the frame
// never waits for it. Polled from the frame loop.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VerifyChild {
 public:
  /// Starts `binary --verify recording` plus `extraArgs`, its output discarded; none when the
  /// process could not be started (the reason is logged).
  static std::optional<VerifyChild> Start(const std::filesystem::path& binary,
                                          const std::filesystem::path& recording,
                                          const std::vector<std::string>& extraArgs);
  /// Any run of this binary in the background, `args` after the binary's path; `what` names it
  /// in the log line when it could not be started.
  static std::optional<VerifyChild> Spawn(const std::filesystem::path& binary, std::vector<std::string> args,
                                          std::string_view what);
  VerifyChild(VerifyChild&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  VerifyChild& operator=(VerifyChild&& other) noexcept;
  /// Stops a proof still running (its verdict is not needed any more).
  ~VerifyChild();

  /// None while it runs; then whether the recording verified (or the run exited 0).
  std::optional<bool> Poll();
  /// Waits up to `seconds` for the verdict; none when it did not come (the child is then stopped).
  std::optional<bool> Wait(double seconds);

 private:
  explicit VerifyChild(pid_t pid) : pid_(pid) {}
  void Stop();
  pid_t pid_ = -1;
};
