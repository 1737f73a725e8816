#pragma once
// Whole-file reads and crash-safe writes. Errors come back as text naming the file and the reason;
// nothing here logs or throws, so each caller decides what a failure means.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Outcome of a write: empty `error` means success.
struct FileResult {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

enum class ParentFolders { MustExist, Create };

/// Replaces `path` with `bytes` so that, whatever happens, the file holds either its old content or
/// the new one: a temporary file in the same folder is written, flushed to disk, renamed over the
/// target, and the folder is flushed. On failure the old file is untouched and the temporary
/// file removed. With ParentFolders::Create, missing folders on the way are made (and made
/// durable) first. An existing target keeps its permission bits.
[[nodiscard]] FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                             ParentFolders parents = ParentFolders::MustExist);
[[nodiscard]] FileResult WriteFileAtomically(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes,
                                             ParentFolders parents = ParentFolders::MustExist);

/// Makes `folder` and any missing parents, each made durable in its parent.
[[nodiscard]] FileResult CreateFolders(const std::filesystem::path& folder);

enum class ReadStatus { Ok, Missing, Failed };

struct FileContents {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;  // the whole file when status is Ok
  std::string error;  // the reason when status is Failed
  bool ok() const { return status == ReadStatus::Ok; }
};

/// Reads the whole file. A file (or folder on its way) that does not exist is Missing, not Failed,
/// so first starts can stay silent. Only a regular file (or a link to one) is read: a FIFO, a
/// device or a folder fails at once instead of hanging or growing without end, and so does a
/// file of more than `maxBytes`.
FileContents ReadFile(const std::filesystem::path& path, std::size_t maxBytes = 16u << 20);

/// Renames `path` to `<path>.<tag>-<UTC timestamp>` in the same folder, so a file the program
/// cannot use is kept for the player instead of being overwritten, and removes the oldest such
/// copies beyond `keep`. The new path, or empty with `error` set.
struct MovedAside {
  std::filesystem::path copy;
  std::string error;
};
MovedAside MoveAside(const std::filesystem::path& path, std::string_view tag, int keep = 5);

/// Removes the temporary files a crashed WriteFileAtomically of `path` left behind. Those of other
/// live processes are left alone, unless this process holds the FolderLock over `path`: then
/// every other process's are stale. The number removed.
int RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace engine
