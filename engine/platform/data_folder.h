#pragma once
// The per-application folder that survives between runs: saves and preferences live here.
#include <filesystem>
#include <string_view>

#include "engine/platform/file_io.h"

namespace engine {

class DataFolder {
 public:
  static constexpr std::string_view kDefaultAppName = "rollchain";

  /// The folder chosen from its inputs: `overrideDir` when not empty, else
  /// `$XDG_DATA_HOME/<app>` when that variable holds an absolute path, else
  /// `$HOME/.local/share/<app>` (HOME from the password database when unset). Relative results
  /// are made absolute, so a later change of working folder does not move it.
  static std::filesystem::path Resolve(const std::filesystem::path& overrideDir, std::string_view appName,
                                       const char* xdgDataHome, const char* home);

  /// Fixes the folder for the current runtime (the app's --data-dir, or empty for the default), reading
  /// the environment now. Call it at start-up, before anything asks for Path().
  static void Init(const std::filesystem::path& overrideDir = {}, std::string_view appName = kDefaultAppName);

  /// The folder; resolved from the environment on first use when Init was not called.
  static std::filesystem::path Path();

  /// Creates the folder (and its parents) when missing.
  [[nodiscard]] static FileResult Ensure();
};

}  // namespace engine
