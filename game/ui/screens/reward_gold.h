#pragma once
// The coin payouts of the reward tables: a "Gold" cell holds three whole amounts, "a|b|c", and
// one of them, picked at random, is paid.
#include <array>
#include <optional>
#include <string_view>

namespace engine {
class Random;
}

/// The first three parts of `gold`; none when there are fewer or one is not a decimal integer.
std::optional<std::array<int, 3>> ParseGold(std::string_view gold);

/// One of the first three amounts of `gold`, uniformly; none when the cell is malformed (no
/// number is drawn then).
std::optional<int> PickGold(std::string_view gold, engine::Random& random);
