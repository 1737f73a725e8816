#pragma once
// Strict JSON for asset files, with errors that point into the text: "<source>:<line>:<column>:".
// Nesting is bounded so hostile files cannot exhaust the stack or memory of whatever walks the
// result later.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Deepest nesting of arrays and objects accepted in an asset file.
inline constexpr size_t kMaxJsonDepth = 128;
/// Most objects accepted in one asset file (the largest shipped file holds under 1,300): a file
/// of millions is refused while it is read, before its tree takes gigabytes.
inline constexpr size_t kMaxJsonObjects = 100'000;

/// A place in a text, both counted from 1; the column counts characters (UTF-8), not bytes.
struct TextPosition {
  size_t line = 1;
  size_t column = 1;
};
TextPosition PositionAt(std::string_view text, size_t offset);

/// Tokens of a JSON pointer ({"children", "3", "components"}) and their text ("/children/3/components").
using JsonPath = std::vector<std::string>;
std::string JsonPointerText(const JsonPath& path);

/// Parses strict JSON: no comments, no trailing commas, no duplicate keys, at most kMaxJsonDepth
/// levels and kMaxJsonObjects objects. Throws AssetError "<source>:<line>:<column>: <cause>".
nlohmann::json ParseJson(std::string_view text, std::string_view source);

/// Byte offset where the value at `path` starts in `text` (the `occurrence`-th member of that
/// name in its object, for duplicate keys); nothing when the text does not lead there.
std::optional<size_t> LocateJsonValue(std::string_view text, const JsonPath& path, int occurrence = 1);

/// "<source>:<line>:<column>: <pointer>: <cause>", the place found from `path` in `text` (or from
/// its longest prefix that exists, for a missing member); the pointer is left out at the root.
std::string DescribeJsonError(std::string_view source, std::string_view text, const JsonPath& path,
                              std::string_view cause);

/// nlohmann's exception text without its "[json.exception...]" and position prefixes.
std::string JsonExceptionCause(const std::exception& e);

}  // namespace engine
