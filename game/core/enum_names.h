#pragma once
// One table per enumeration for its enumerators' names, in place of a switch each:
//
//   inline constexpr EnumNames<GameEvents, 2> kGameEventsNames{{{
//       {GameEvents::ChangeState, "ChangeState"}, {GameEvents::BeginGame, "BeginGame"}}}};
//   constexpr std::string_view EnumName(GameEvents e) { return kGameEventsNames.NameOf(e); }
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

template <class E, std::size_t N>
struct EnumNames {
  std::array<std::pair<E, std::string_view>, N> rows;

  /// The name of `value`, or `missing` for a value the table does not hold.
  constexpr std::string_view NameOf(E value, std::string_view missing = {}) const {
    for (const auto& [e, name] : rows)
      if (e == value) return name;
    return missing;
  }
  /// The enumerator spelled `name`, or nullopt.
  constexpr std::optional<E> Parse(std::string_view name) const {
    for (const auto& [e, spelled] : rows)
      if (spelled == name) return e;
    return std::nullopt;
  }
};
