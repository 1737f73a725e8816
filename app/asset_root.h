#pragma once
// Where the game's assets are: an installed game keeps them beside its binary
// (<prefix>/bin/rollchain and <prefix>/share/rollchain/assets), a build uses the source tree's.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// The build the binary came from: its build folder and the source tree's assets.
struct BuildTree {
  std::filesystem::path buildDir;
  std::filesystem::path assets;
};

/// The folders tried, in order, when no --assets is given: the installed place beside the binary,
/// then the source tree's assets for a binary that still sits in its build folder (an installed
/// copy never reaches back into the tree it was built from).
std::vector<std::filesystem::path> AssetRootCandidates(const std::filesystem::path& binary,
                                                       const BuildTree& build);

/// `given` when not empty (it is the player's word, checked by the asset store); else the first
/// candidate holding the game's tables; nothing when none does.
std::optional<std::filesystem::path> FindAssetRoot(const std::string& given,
                                                   const std::filesystem::path& binary,
                                                   const BuildTree& build);

/// <prefix>/share for a binary in <prefix>/bin (or a build's folder beside its app/ folder).
std::filesystem::path ShareFolderBeside(const std::filesystem::path& binary);

/// This process's binary (/proc/self/exe); empty when the system does not say.
std::filesystem::path RunningBinary();

/// FindAssetRoot for this binary and the build it came from; throws when none is found.
std::filesystem::path GameAssets(const std::string& given);
