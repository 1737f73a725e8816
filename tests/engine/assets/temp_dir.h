/*
 * Gives a test its own directory under the system temp folder, created empty on construction and
 * deleted with its contents on destruction. The process id and a running counter make up the name,
 * so parallel test processes and several instances in one process don't collide.
 */
#pragma once
// A scratch folder removed again at the end of the test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {

class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("rollchain-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A run that ended without its destructor may have left a folder under the same process id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

  /// Writes `text` to `rel`, making its folders.
  std::filesystem::path Write(const std::string& rel, const std::string& text) const {
    auto file = path_ / rel;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
