#include "engine/platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/platform/utf8.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStdout = true;
  int fileFd = -1;
  int nextSinkId = 1;
  std::vector<std::pair<int, LogSink>> sinks;
};

// Leaked on purpose: singletons may still log while static objects are torn down.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to report a failing log
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

std::string EscapeLogEntry(std::string_view text) {
  const std::size_t whole = text.size();
  std::string out;
  out.reserve(std::min(whole, kMaxLogEntryBytes));
  while (!text.empty()) {
    if (out.size() >= kMaxLogEntryBytes) {
      out += fmt::format(" [cut: {} bytes in all]", whole);
      break;
    }
    unsigned char c = static_cast<unsigned char>(text.front());
    if (c == '\n' || c == '\r') {
      out += c == '\n' ? "\\n" : "\\r";
      text.remove_prefix(1);
      continue;
    }
    // A terminal or a log viewer would act on them (ESC starts a command); tabs are text.
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      out += fmt::format("\\x{:02x}", c);
      text.remove_prefix(1);
      continue;
    }
    size_t bad = 1;
    size_t n = utf8::SequenceLength(text, bad);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(bad);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
      // U+0080..U+009F: the eight-bit controls, CSI among them.
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[1]));
      text.remove_prefix(2);
    } else {
      out.append(text.substr(0, n));
      text.remove_prefix(n);
    }
  }
  return out;
}

void Log(std::string_view text) {
  std::string line = EscapeLogEntry(text);
  line += '\n';
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.toStdout) {
    // Only this write counts: the stream's error flag may be left from a failure long past.
    std::clearerr(stdout);
    errno = 0;
    std::fwrite(line.data(), 1, line.size(), stdout);
    // A reader that went away (a closed pipe) does not come back: the file and sinks go on. Any
    // other failure (a full disk, a file size limit) costs this line only.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && errno == EPIPE) state.toStdout = false;
  }
  if (state.fileFd >= 0) WriteAll(state.fileFd, line);
  std::string_view entry(line.data(), line.size() - 1);
  for (auto& [id, sink] : state.sinks) sink(entry);
}

std::string SetLogFile(const std::filesystem::path& file) {
  int fd = -1;
  if (!file.empty()) {
    // Opened before the shared state is touched, so after a failure an earlier log file stays in
    // use.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return file.string() + ": " + std::generic_category().message(errno);
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Swapped under the lock, so no entry can be written to a descriptor already closed.
  if (state.fileFd >= 0) ::close(state.fileFd);
  state.fileFd = fd;
  return {};
}

void SetLogToStdout(bool on) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.toStdout = on;
}

int AddLogSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids are not reused, so removing one twice cannot hit a later sink.
  int id = state.nextSinkId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveLogSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
  sink_ = AddLogSink([this](std::string_view line) {
    // The readers do not hold the log's lock, so the lines need their own. The line is copied
    // because the view points into Log's local buffer.
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

// Removal waits for an entry being logged, and afterwards the sink, which holds this object's
// address, is no longer called.
LogCapture::~LogCapture() { RemoveLogSink(sink_); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view line) const {
  std::lock_guard lock(mutex_);
  for (const std::string& l : lines_)
    if (l == line) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
