/*
 * Finds the folder the game reads its assets from. An explicit path wins without a look at the
 * disk; otherwise candidates derived from the running binary's path are probed in order. Nothing
 * is remembered, so each call searches again.
 */
#include "app/asset_root.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace {

// A folder counts as an asset root when it holds the tables every boot reads.
bool LooksLikeAssetRoot(const std::filesystem::path& folder) {
  // The error_code overloads turn a missing or unreadable folder into false instead of a throw, so
  // the search moves on to the next candidate.
  std::error_code ignored;
  return std::filesystem::is_directory(folder / "Assets" / "MyGame", ignored) &&
         std::filesystem::is_directory(folder / "Resources", ignored);
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  // Compares whole path components, so /src/build2/app is not inside /src/build.
  auto [end, unused] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return end == folder.end();
}

}  // namespace

std::vector<std::filesystem::path> AssetRootCandidates(const std::filesystem::path& binary,
                                                       const BuildTree& build) {
  std::vector<std::filesystem::path> candidates;
  // Without this, an empty path would yield the relative share/rollchain/assets, looked up in the
  // working directory.
  if (binary.empty()) return candidates;
  candidates.push_back(ShareFolderBeside(binary) / "rollchain" / "assets");
  if (!build.assets.empty() && IsInside(binary.lexically_normal(), build.buildDir.lexically_normal()))
    candidates.push_back(build.assets);
  return candidates;
}

std::optional<std::filesystem::path> FindAssetRoot(const std::string& given,
                                                   const std::filesystem::path& binary,
                                                   const BuildTree& build) {
  if (!given.empty()) return std::filesystem::path(given);
  for (const auto& candidate : AssetRootCandidates(binary, build))
    if (LooksLikeAssetRoot(candidate)) return candidate;
  return std::nullopt;
}

std::filesystem::path ShareFolderBeside(const std::filesystem::path& binary) {
  // The first parent drops the file name, the second its folder: /opt/g/bin/rollchain gives
  // /opt/g, then /opt/g/share.
  return binary.parent_path().parent_path() / "share";
}

std::filesystem::path RunningBinary() {
#ifdef __EMSCRIPTEN__
  // The page's file system is laid out as an install: /share/rollchain/assets, /share/locale.
  return "/bin/rollchain";
#endif
  std::error_code error;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : binary;
}

std::filesystem::path GameAssets(const std::string& given) {
  auto root = FindAssetRoot(given, RunningBinary(), {ROLLCHAIN_BUILD_DIR, ROLLCHAIN_SOURCE_ASSETS});
  if (!root)
    throw std::runtime_error("no assets found beside the game nor in its build tree; pass --assets DIR");
  return *root;
}
