/*
 * Reads a cell of three amounts split by bars and picks one of them with equal chance.
 */
#include "game/ui/screens/reward_gold.h"

#include <charconv>

#include "engine/platform/random.h"

std::optional<std::array<int, 3>> ParseGold(std::string_view gold) {
  std::array<int, 3> amounts{};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    std::size_t bar = gold.find('|');
    std::string_view part = gold.substr(0, bar);
    if (part.empty()) return std::nullopt;
    const char* end = part.data() + part.size();
    auto [stop, error] = std::from_chars(part.data(), end, amounts[i]);
    // A part must be a number to its last character: "12x", " 12" and a value too big for an int
    // all fail.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (bar == std::string_view::npos) {
      // "10|20" runs out of bars at i = 1 and fails; with "10|20|30|40" the loop ends before the
      // fourth part is looked at.
      if (i + 1 < amounts.size()) return std::nullopt;
      break;
    }
    gold.remove_prefix(bar + 1);
  }
  return amounts;
}

std::optional<int> PickGold(std::string_view gold, engine::Random& random) {
  std::optional<std::array<int, 3>> amounts = ParseGold(gold);
  if (!amounts) return std::nullopt;
  return (*amounts)[static_cast<std::size_t>(random.RangeExclusive(0, 3))];
}
