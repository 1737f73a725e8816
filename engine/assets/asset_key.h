#pragma once
// Asset keys: "/"-separated paths relative to the asset root ("Assets/MyGame/Sound/win.mp3").
// Keys arrive from data tables, so anything that could leave the root is refused here, before
// the file system is asked.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Longest key accepted, in bytes.
inline constexpr size_t kMaxAssetKeyLength = 1024;

/// Why `key` is refused ("has a \"..\" segment"), or nothing when it is well formed.
std::optional<std::string> AssetKeyProblem(std::string_view key);
/// Throws AssetError `asset key "<key>" refused: <why>` when the key is not well formed.
void CheckAssetKey(std::string_view key);
/// The key in double quotes, bytes outside printable ASCII written as \xNN, for error texts.
std::string QuoteKey(std::string_view key);

}  // namespace engine
