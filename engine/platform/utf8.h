#pragma once
// UTF-8 in one place: the length of a well-formed sequence (Unicode's table 3-7: no overlongs,
// no surrogates, nothing above U+10FFFF) and conversions to and from code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// Length of the well-formed sequence at the start of `s` (not empty), or 0 with `bad` set to
/// the length of the ill-formed prefix to replace (at least 1).
std::size_t SequenceLength(std::string_view s, std::size_t& bad);

/// The code point at the start of `s` (not empty), taken off it; an ill-formed prefix is taken
/// off as U+FFFD.
char32_t TakeCodePoint(std::string_view& s);

/// The code points of `s`; each ill-formed prefix becomes U+FFFD.
std::u32string ToUtf32(std::string_view s);

/// `text` in UTF-8.
std::string FromUtf32(std::u32string_view text);

}  // namespace engine::utf8
