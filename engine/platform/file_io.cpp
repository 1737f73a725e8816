#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Reason(const fs::path& path, std::string_view what, int err) {
  return fmt::format("{}: {}: {}", path.string(), what, std::generic_category().message(err));
}

fs::path FolderOf(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// A trailing separator names the same folder; parent_path() would not step over it.
fs::path WithoutTrailingSeparator(fs::path path) {
  path = path.lexically_normal();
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
  return {};
}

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
  for (fs::path p = WithoutTrailingSeparator(folder); !p.empty(); p = p.parent_path()) {
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return {Reason(p, "cannot create folder", ENOTDIR)};
      break;
    }
    if (errno != ENOENT) return {Reason(p, "cannot create folder", errno)};
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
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
    temp = folder / fmt::format(".{}.{}.{}.tmp", path.filename().string(), ::getpid(), gTempCounter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100))
      return {Reason(path, "cannot create temporary file", errno)};
  }
  auto fail = [&](std::string_view what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileResult{Reason(path, what, err)};
  };

  struct stat old;
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    return fail("cannot copy permissions", errno);
  if (int err = WriteAll(fd, bytes.data(), bytes.size()); err != 0) return fail("cannot write", err);
  if (::fsync(fd) != 0) return fail("cannot flush", errno);
  int closed = ::close(fd);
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

FileContents ReadFile(const fs::path& path) {
  FileContents out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      out.status = ReadStatus::Missing;
    } else {
      out.error = Reason(path, "cannot open", errno);
    }
    return out;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = Reason(path, "cannot read", errno);
      out.bytes.clear();
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    out.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  out.status = ReadStatus::Ok;
  return out;
}

}  // namespace engine
