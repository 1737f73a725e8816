#pragma once
// The arithmetic of the record's counts: results stay within what a field can hold, whatever the
// operands, so no change of the record overflows or leaves its range.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace record_counts {

/// `n` brought into `low` to `high`.
constexpr std::int32_t Clamped(std::int64_t n, std::int64_t low, std::int64_t high) {
  return static_cast<std::int32_t>(std::clamp(n, low, high));
}

/// `count` + `n`, kept within 0 and the int range. A count near the int range plus an amount
/// near the 64-bit range still fits once the amount is brought into the int range first.
constexpr std::int32_t SaturatingAdd(std::int32_t count, std::int64_t n) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  n = std::clamp<std::int64_t>(n, -kMax - 1, kMax);
  return Clamped(std::int64_t{count} + n, 0, kMax);
}

/// `value` + 1, kept within `low` to `high`.
constexpr std::int32_t Incremented(std::int32_t value, std::int32_t low, std::int32_t high) {
  return Clamped(std::int64_t{value} + 1, low, high);
}

}  // namespace record_counts
