/*
 * Decodes UTF-8 strictly and encodes code points back into it. SequenceLength judges the bytes at
 * the front of the text, and TakeCodePoint acts on the verdict, consuming either a whole sequence
 * or a bad prefix. At least one byte goes each time, so the loop in ToUtf32 ends on any input.
 */
#include "engine/platform/utf8.h"

namespace engine::utf8 {

std::size_t SequenceLength(std::string_view s, std::size_t& bad) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(0);
  bad = 1;
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return 0;
    unsigned char c = byte(i);
    if (i == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return 0;
    // Counts the bytes that still fit a sequence. In E2 82 41 the third byte fails with bad at 2,
    // so E2 82 becomes one U+FFFD and the 41 survives as A.
    bad = i + 1;
  }
  return length;
}

char32_t TakeCodePoint(std::string_view& s) {
  std::size_t bad = 0;
  std::size_t length = SequenceLength(s, bad);
  if (length == 0) {
    s.remove_prefix(bad);
    return U'\uFFFD';
  }
  auto lead = static_cast<unsigned char>(s[0]);
  // The masks strip the length marker from the lead byte, then each further byte adds six bits: E2
  // 82 AC goes 0x2, 0x82, 0x20AC.
  char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  s.remove_prefix(length);
  return c;
}

std::u32string ToUtf32(std::string_view s) {
  std::u32string out;
  while (!s.empty()) out += TakeCodePoint(s);
  return out;
}

std::string FromUtf32(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9 splits into 3 and 0x29, giving C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace engine::utf8
