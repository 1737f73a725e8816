#pragma once
// One process at a time in a folder: an exclusive lock (flock) on a lock file inside it, held
// for the life of the FolderLock. The system drops it when the process ends, however it ends,
// so a crash never leaves the folder locked.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  struct Taken {
    std::unique_ptr<FolderLock> lock;  // null when not taken
    /// Why not: another process holds it (`heldElsewhere`), or the lock file cannot be used.
    std::string error;
    bool heldElsewhere = false;
  };
  /// Takes the lock on `folder` (which must exist) without waiting.
  static Taken Take(const std::filesystem::path& folder);

  /// Whether this process holds the lock of `path` or of a folder above it: no other process
  /// that keeps to the lock writes there.
  static bool Covers(const std::filesystem::path& path);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  FolderLock(std::filesystem::path folder, int fd);

  std::filesystem::path folder_;
  int fd_;
};

}  // namespace engine
