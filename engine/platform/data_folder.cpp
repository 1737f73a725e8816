/*
 * Settles on one data folder path per runtime and hands out copies of it. Init overwrites the
 * stored path, while Path fills it only when still empty; both get it from Resolve and hold the
 * mutex just to touch the stored value. No folder is created until Ensure.
 */
#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/context.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The runtime's folder, chosen once.
struct Chosen {
  std::mutex mutex;
  std::optional<fs::path> path;
};
Chosen& Current() { return Context::Current().Own<Chosen>(); }

fs::path HomeFolder(const char* home) {
  // An empty HOME counts as unset; the last resort "." becomes the working folder in Absolute.
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return ".";
}

fs::path Absolute(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // Normalising is textual: /a/../b becomes /b without following links. If fs::absolute fails, a
  // relative path stays relative.
  return (ec ? path : absolute).lexically_normal();
}

}  // namespace

fs::path DataFolder::Resolve(const fs::path& overrideDir, std::string_view appName, const char* xdgDataHome,
                             const char* home) {
  if (!overrideDir.empty()) return Absolute(overrideDir);
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute())
    return Absolute(fs::path(xdgDataHome) / appName);
  return Absolute(HomeFolder(home) / ".local" / "share" / appName);
}

void DataFolder::Init(const fs::path& overrideDir, std::string_view appName) {
  fs::path path = Resolve(overrideDir, appName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  Chosen& chosen = Current();
  std::lock_guard lock(chosen.mutex);
  chosen.path = std::move(path);
}

fs::path DataFolder::Path() {
  Chosen& chosen = Current();
  {
    std::lock_guard lock(chosen.mutex);
    if (chosen.path) return *chosen.path;
  }
  fs::path path = Resolve({}, kDefaultAppName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::lock_guard lock(chosen.mutex);
  // The lock was free during Resolve, so another thread may have stored a path; keeping it stops
  // two first callers getting different folders.
  if (!chosen.path) chosen.path = std::move(path);
  return *chosen.path;
}

FileResult DataFolder::Ensure() { return CreateFolders(Path()); }

}  // namespace engine
