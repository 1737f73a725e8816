#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/platform/folder_lock.h"
#include "engine/platform/web_storage.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Reason(const fs::path& path, std::string_view what, int err) {
  return fmt::format("{}: {}: {}", path.string(), what, std::generic_category().message(err));
}

// A bare file name has an empty parent, which cannot be opened or listed; "." names the working
// folder instead.
fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// A trailing separator names the same folder; parent_path() would not step over it.
fs::path WithoutTrailingSeparator(fs::path path) {
  path = path.lexically_normal();
  // The root has no file name either, but it has no relative part, so it stays as it is.
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

FileResult SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {Reason(folder, "cannot open folder to flush it", errno)};
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; there is nothing more to do on them.
  if (rc != 0 && err != EINVAL && err != EROFS) return {Reason(folder, "cannot flush folder", err)};
#ifdef __EMSCRIPTEN__
  web::PersistFiles();
#endif
  return {};
}

// Returns 0 or the errno of the failure. A write may take fewer bytes than offered, so the loop
// goes on with the rest.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

std::atomic<unsigned> gTempCounter{0};

}  // namespace

FileResult CreateFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  // Climbs to the nearest existing ancestor, collecting missing folders deepest first: for a/b/c
  // with only a present, the list is a/b/c, a/b. A relative path ends at an empty parent.
  for (fs::path p = WithoutTrailingSeparator(folder); !p.empty(); p = p.parent_path()) {
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return {Reason(p, "cannot create folder", ENOTDIR)};
      break;
    }
    if (errno != ENOENT) return {Reason(p, "cannot create folder", errno)};
    missing.push_back(p);
    // The root is its own parent, so without this stop the climb would never end.
    if (p == p.parent_path()) break;
  }
  // Walks the list backwards because mkdir makes one level at a time and needs the parent in
  // place.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // Another process may have made the folder since the check above, so EEXIST is no failure.
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST)
      return {Reason(*it, "cannot create folder", errno)};
    if (FileResult r = SyncFolder(FolderOf(*it)); !r) return r;
  }
  return {};
}

FileResult WriteFileAtomically(const fs::path& path, std::string_view bytes, ParentFolders parents) {
  if (!path.has_filename()) return {Reason(path, "cannot write", EISDIR)};
  const fs::path folder = FolderOf(path);
  if (parents == ParentFolders::Create) {
    if (FileResult r = CreateFolders(folder); !r) return r;
  }

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    // The temporary shares the target's folder because rename cannot cross file systems. Process
    // id and counter keep concurrent writers apart: save.dat written by process 42 gives
    // .save.dat.42.0.tmp. RemoveStaleTemporaries parses this pattern.
    temp = folder / fmt::format(".{}.{}.{}.tmp", path.filename().string(), ::getpid(), gTempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A name left by an earlier process with the same id only moves the counter on; after 101
    // tries the write gives up.
    if (fd < 0 && (errno != EEXIST || attempt == 100))
      return {Reason(path, "cannot create temporary file", errno)};
  }
  auto fail = [&](std::string_view what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileResult{Reason(path, what, err)};
  };

  struct stat old;
  // The mode given to open is reduced by the umask, so an existing file's bits are copied
  // explicitly. This precedes the rename, so the target never appears with other permissions.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    return fail("cannot copy permissions", errno);
  if (int err = WriteAll(fd, bytes.data(), bytes.size()); err != 0) return fail("cannot write", err);
  // Must come before the rename; otherwise a power cut could leave the new name pointing at
  // content that never reached the disk.
  if (::fsync(fd) != 0) return fail("cannot flush", errno);
  int closed = ::close(fd);
  // Keeps fail from closing the number again, as it may by then belong to a file another thread
  // opened.
  fd = -1;
  if (closed != 0) return fail("cannot close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
  // The new content is in place from here on; only its durability across a power cut is at stake.
  return SyncFolder(folder);
}

FileResult WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                               ParentFolders parents) {
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), parents);
}

FileContents ReadFile(const fs::path& path, std::size_t maxBytes) {
  FileContents out;
  // Non-blocking, so that opening a FIFO returns at once; it is refused just below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) {
      out.status = ReadStatus::Missing;
    } else {
      out.error = Reason(path, "cannot open", errno);
    }
    return out;
  }
  auto fail = [&](std::string error) {
    ::close(fd);
    // Drops what was read so far, so a failed read never hands out partial content; status still
    // has its default, Failed.
    out.bytes.clear();
    out.error = std::move(error);
    return out;
  };
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(Reason(path, "cannot read", errno));
  if (!S_ISREG(st.st_mode)) return fail(fmt::format("{}: not a regular file", path.string()));
  // Checked before reading, so a file already too large is refused without loading it.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return fail(
        fmt::format("{}: {} bytes, more than the {} it may hold", path.string(), st.st_size, maxBytes));
  out.bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return fail(Reason(path, "cannot read", errno));
    }
    if (n == 0) break;
    out.bytes.append(buffer, static_cast<size_t>(n));
    // The file may grow while it is read.
    if (out.bytes.size() > maxBytes)
      return fail(fmt::format("{}: more than the {} bytes it may hold", path.string(), maxBytes));
  }
  ::close(fd);
  out.status = ReadStatus::Ok;
  return out;
}

namespace {

// The fields have fixed width and run from year to second, so sorting names as text sorts them by
// time. MoveAside relies on this to find the oldest copies.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

MovedAside MoveAside(const fs::path& path, std::string_view tag, int keep) {
  MovedAside out;
  const fs::path folder = FolderOf(path);
  const std::string prefix = path.filename().string() + "." + std::string(tag) + "-";
  auto copies = [&] {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  // Copies made within one second get a count after the time, which keeps their names in order
  // of age: the count goes on from the highest one of that second.
  const std::string stamped = prefix + UtcStamp();
  int count = 0;
  for (const std::string& name : copies())
    if (name.rfind(stamped, 0) == 0)
      count =
          std::max(count, name.size() == stamped.size() ? 1 : std::atoi(name.c_str() + stamped.size() + 1));
  fs::path copy = folder / (count == 0 ? stamped : fmt::format("{}-{:03}", stamped, count + 1));
  struct stat st;
  if (::lstat(copy.c_str(), &st) == 0) {
    out.error = Reason(copy, "cannot keep a copy", EEXIST);
    return out;
  }
  if (::rename(path.c_str(), copy.c_str()) != 0) {
    out.error = Reason(path, "cannot keep a copy", errno);
    return out;
  }
  (void)SyncFolder(folder);
  // The oldest copies go first, by when they were put aside (the rename sets their change time),
  // not by the time in their names: a clock that once ran ahead named some for the future. The
  // copy just made always stays.
  struct Kept {
    std::string name;
    std::timespec madeAt;
  };
  std::vector<Kept> others;
  for (std::string& name : copies()) {
    if (name == copy.filename().string()) continue;
    if (::lstat((folder / name).c_str(), &st) != 0) continue;
    others.push_back({std::move(name), st.st_ctim});
  }
  std::sort(others.begin(), others.end(), [](const Kept& a, const Kept& b) {
    if (a.madeAt.tv_sec != b.madeAt.tv_sec) return a.madeAt.tv_sec < b.madeAt.tv_sec;
    if (a.madeAt.tv_nsec != b.madeAt.tv_nsec) return a.madeAt.tv_nsec < b.madeAt.tv_nsec;
    return a.name < b.name;
  });
  const std::size_t keepOthers = static_cast<std::size_t>(std::max(keep, 1) - 1);
  std::error_code ec;
  for (std::size_t i = 0; i + keepOthers < others.size(); ++i) fs::remove_all(folder / others[i].name, ec);
  out.copy = std::move(copy);
  return out;
}

int RemoveStaleTemporaries(const fs::path& path) {
  const fs::path folder = FolderOf(path);
  const std::string prefix = "." + path.filename().string() + ".";
  const bool locked = FolderLock::Covers(folder);
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    // .<name>.<pid>.<n>.tmp: a writer still alive may be about to rename it.
    std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    auto dot = rest.find('.');
    if (dot == std::string::npos) continue;
    char* end = nullptr;
    long pid = std::strtol(rest.c_str(), &end, 10);
    if (end != rest.c_str() + dot || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    // Under this process's folder lock no other writer can be at work: a live process with that
    // id is someone else. Without the lock, a live process may still be the writer.
    if (!locked && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace engine
