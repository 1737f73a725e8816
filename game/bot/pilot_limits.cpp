/*
 * Maps bot styles to and from their names, and to pilot limits.
 */
#include "game/bot/pilot_limits.h"

// Matching is exact, case included; any other name gives nullopt.
std::optional<BotStyle> ParseBotStyle(std::string_view name) {
  if (name == "precise") return BotStyle::Precise;
  if (name == "human") return BotStyle::Human;
  return std::nullopt;
}

std::string_view BotStyleName(BotStyle style) { return style == BotStyle::Human ? "human" : "precise"; }

PilotLimits LimitsOf(BotStyle style) {
  return style == BotStyle::Human ? PilotLimits::Human() : PilotLimits::Precise();
}
