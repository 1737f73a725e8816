/*
 * Checks the form of asset keys and quotes them for error texts. AssetKeyProblem looks at the
 * bytes alone and returns the first cause it meets; CheckAssetKey turns that cause into an
 * AssetError.
 */
#include "engine/assets/asset_key.h"

#include <fmt/format.h>

#include "engine/assets/asset_error.h"

namespace engine {

std::optional<std::string> AssetKeyProblem(std::string_view key) {
  if (key.empty()) return "is empty";
  if (key.size() > kMaxAssetKeyLength) return fmt::format("is longer than {} bytes", kMaxAssetKeyLength);
  for (char ch : key) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 0) return "holds a NUL byte";
    if (c == '\\') return "holds a backslash";
    if (c < 0x20 || c == 0x7f) return "holds a control character";
  }
  // Tested ahead of the segments, where a leading slash would be reported as an empty segment.
  if (key.front() == '/') return "is absolute";
  size_t start = 0;
  // Both "a//b" and "a/" yield an empty segment: after a trailing slash, start equals the size,
  // and substr there gives an empty view.
  while (true) {
    size_t slash = key.find('/', start);
    std::string_view segment = key.substr(start, slash == std::string_view::npos ? key.npos : slash - start);
    if (segment.empty()) return "has an empty segment";
    if (segment == "..") return "has a \"..\" segment";
    if (segment == ".") return "has a \".\" segment";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

void CheckAssetKey(std::string_view key) {
  if (auto problem = AssetKeyProblem(key))
    throw AssetError(fmt::format("asset key {} refused: {}", QuoteKey(key), *problem));
}

std::string QuoteKey(std::string_view key) {
  constexpr size_t kShown = 200;
  bool cut = key.size() > kShown;
  if (cut) {
    // key[end] is the first byte dropped. With a three-byte character at 199 to 201, end steps
    // back from 200 to 199 and the character goes entirely.
    size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;  // whole characters
    key = key.substr(0, end);
  }
  std::string out = "\"";
  for (char ch : key) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += ch;  // UTF-8 stays readable
    }
  }
  return out + (cut ? "...\"" : "\"");
}

}  // namespace engine
