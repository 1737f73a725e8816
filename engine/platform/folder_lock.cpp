/*
 * Takes an exclusive flock on a file in a folder and keeps a process-wide list of the folders held
 * this way. Take opens and locks the file, notes the process id in it and only then builds the
 * object. The constructor lists the folder, the destructor takes it off again, and Covers answers
 * from that list without looking at the lock file.
 */
#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Held {
  std::mutex mutex;
  std::vector<fs::path> folders;
};

Held& HeldFolders() {
  static Held held;
  return held;
}

// Purely lexical: "." and ".." are folded without resolving symbolic links, so a folder reached
// through a link compares as a different path.
fs::path Normal(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// The holder writes its process id into the file, so the one refused can say who has it.
std::string HolderOf(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(n));
  pid.erase(std::remove_if(pid.begin(), pid.end(), [](char c) { return c < '0' || c > '9'; }), pid.end());
  return pid;
}

}  // namespace

FolderLock::Taken FolderLock::Take(const fs::path& folder) {
  Taken out;
  const fs::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    out.error = fmt::format("{}: cannot open: {}", file.string(), std::generic_category().message(errno));
    return out;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Kept now, because the calls below may overwrite errno.
    const int err = errno;
    if (err == EWOULDBLOCK) {
      out.heldElsewhere = true;
      std::string holder = HolderOf(fd);
      out.error = holder.empty() ? fmt::format("{} is in use by another process", folder.string())
                                 : fmt::format("{} is in use by process {}", folder.string(), holder);
    } else {
      out.error = fmt::format("{}: cannot lock: {}", file.string(), std::generic_category().message(err));
    }
    ::close(fd);
    return out;
  }
  // Written only once the lock is won, so a refused process never wipes the holder's id.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the note; only the refused copy's message is the poorer for it.
  }
  out.lock.reset(new FolderLock(Normal(folder), fd));
  return out;
}

FolderLock::FolderLock(fs::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {
  Held& held = HeldFolders();
  std::lock_guard guard(held.mutex);
  held.folders.push_back(folder_);
}

FolderLock::~FolderLock() {
  {
    // Off the list before the descriptor closes, so Covers never vouches for a folder another
    // process may already have locked.
    Held& held = HeldFolders();
    std::lock_guard guard(held.mutex);
    auto it = std::find(held.folders.begin(), held.folders.end(), folder_);
    if (it != held.folders.end()) held.folders.erase(it);
  }
  ::close(fd_);
}

bool FolderLock::Covers(const fs::path& path) {
  const fs::path target = Normal(path);
  Held& held = HeldFolders();
  std::lock_guard guard(held.mutex);
  for (const fs::path& folder : held.folders) {
    // Compares whole path elements, not characters: /data/game covers /data/game/a but not
    // /data/game2.
    auto [f, t] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    // A trailing separator leaves an empty last element in the folder's path.
    if (f == folder.end() || (std::next(f) == folder.end() && f->empty())) return true;
  }
  return false;
}

}  // namespace engine
