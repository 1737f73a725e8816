/*
 * Turns a bot's name into its style, and a style into its name or limits, all by scanning one
 * table.
 */
#include "game/bot/pilot_limits.h"

#include <array>

namespace {

struct Style {
  BotStyle style;
  std::string_view name;
  PilotLimits (*limits)();
};

// The precise row stays first, because Of() falls back to it for a style that has no row.
constexpr std::array<Style, 4> kStyles{{{BotStyle::Precise, "precise", &PilotLimits::Precise},
                                        {BotStyle::Human, "human", &PilotLimits::Human},
                                        {BotStyle::Casual, "casual", &PilotLimits::Casual},
                                        {BotStyle::Novice, "novice", &PilotLimits::Novice}}};

const Style& Of(BotStyle style) {
  for (const Style& s : kStyles)
    if (s.style == style) return s;
  return kStyles[0];
}

}  // namespace

// The match is exact, case included: "human" gives Human, while "Human" gives nullopt.
std::optional<BotStyle> ParseBotStyle(std::string_view name) {
  for (const Style& s : kStyles)
    if (s.name == name) return s.style;
  return std::nullopt;
}

std::string_view BotStyleName(BotStyle style) { return Of(style).name; }

PilotLimits LimitsOf(BotStyle style) { return Of(style).limits(); }
