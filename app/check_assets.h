#pragma once
// rollchain --check-assets: every level, page, ball, object prefab, table, material and sound
// under the asset root is loaded and built headless, the way the game would; one line per fault.
#include <filesystem>

/// The exit code: 0 when nothing is wrong, 1 on any fault.
int CheckAssets(const std::filesystem::path& assetsRoot);
