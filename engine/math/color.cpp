/*
 * Turns hex colour text into floats, building the result in a local so that a bad digit midway
 * leaves nothing half written.
 */
#include "engine/math/color.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseHexColor(std::string_view text, glm::vec4& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  glm::vec4 c(1.0f);
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, about 0.502; without an alpha pair the fourth component keeps
    // its initial 1.
    c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = c;
  return true;
}

}  // namespace engine
