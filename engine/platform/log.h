#pragma once
// The plain-text log: one entry per line, UTF-8, to stdout and optionally a file. Entries are
// written exactly as given, except that line breaks become the two characters "\n" (or "\r") so
// an entry always takes one line, and bytes that are not UTF-8 become U+FFFD. No prefixes: fixed
// texts can be found in the output as they stand.
//
// Thread-safe (the HTTP worker logs too). Every line reaches the OS before Log returns, so a
// crash loses nothing that was logged.
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Writes one entry.
void Log(std::string_view text);

/// Writes one entry formatted fmt-style: Logf("Lv.{0}", level).
template <class... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
  Log(fmt::format(format, std::forward<Args>(args)...));
}

/// An entry's bytes as written, before the cut note: far above any line the game writes itself.
inline constexpr std::size_t kMaxLogEntryBytes = 4096;

/// The entry as it is written: line breaks and controls escaped, invalid UTF-8 replaced, a long
/// entry cut; no newline at the end.
std::string EscapeLogEntry(std::string_view text);

/// Also writes every entry to `file`, emptied first; an empty path stops the copy. Returns the
/// reason when the file cannot be opened (the log then goes on without a file).
[[nodiscard]] std::string SetLogFile(const std::filesystem::path& file);

/// Stdout is on by default; benchmarks and bots may turn it off.
void SetLogToStdout(bool on);

/// Receives every line after escaping, without the newline. Called under the log's lock, in the
/// order the lines are written, from whichever thread logged: a sink must not log itself.
using LogSink = std::function<void(std::string_view line)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

/// Collects the lines logged during its lifetime, for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  /// Whether some line equals `line` exactly.
  bool Contains(std::string_view line) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace engine
