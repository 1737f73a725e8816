#pragma once
// How a pilot sees the course and moves its finger. The precise pilot sees everything as it is
// and drags exactly, every frame; a person sees a moment late, scatters every stroke and turns the
// stroke only a few times a second.
#include <optional>
#include <string_view>

struct PilotLimits {
  float reactionDelay = 0.0f;       // seconds from a sight to the drag made on it
  float directionSigma = 0.0f;      // degrees of scatter in a stroke's direction
  float lengthSigma = 0.0f;         // scatter in a stroke's length, as a fraction of it
  float decisionsPerSecond = 0.0f;  // how often the stroke may change; 0: every frame
  float viewRange = 0.0f;           // how far ahead of the ball things are seen; 0: all of them

  static PilotLimits Precise() { return {}; }
  /// A person's limits: a quarter second late, strokes scattered by 8° and 20%, five changes a
  /// second, and only what the view shows, about 25 units ahead.
  static PilotLimits Human() { return {0.25f, 8.0f, 0.2f, 5.0f, 25.0f}; }
  /// A casual player: 0.3 s late, 10° and 25% scatter, four changes a second, 22 units of view.
  static PilotLimits Casual() { return {0.3f, 10.0f, 0.25f, 4.0f, 22.0f}; }
  /// A new player: 0.4 s late, 12° and 30% scatter, three changes a second, 18 units of view.
  static PilotLimits Novice() { return {0.4f, 12.0f, 0.3f, 3.0f, 18.0f}; }
};

/// The pilots `--bot` names.
enum class BotStyle { Precise, Human, Casual, Novice };

std::optional<BotStyle> ParseBotStyle(std::string_view name);
std::string_view BotStyleName(BotStyle style);
PilotLimits LimitsOf(BotStyle style);
