#pragma once
// The player's picks for less motion, the drag's sensitivity and the ghost on the settings page:
// kept in the preferences, and from then on over what the settings file says.
#include <span>
#include <string_view>

#include "game/services/game_settings.h"

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

inline constexpr std::string_view kReducedMotionPrefKey = "REDUCED_MOTION";
/// In hundredths, so the preferences' whole numbers hold it exactly.
inline constexpr std::string_view kDragSensitivityPrefKey = "DRAG_SENSITIVITY_PERCENT";
inline constexpr std::string_view kGhostPrefKey = "GHOST";

/// The sensitivities the settings page steps through.
std::span<const float> SensitivitySteps();

/// `game` with the picks the preferences hold in place of its own.
GameSettings::Game WithComfortChoices(GameSettings::Game game, const engine::Prefs& prefs);

/// Takes effect at once (the settings and the scene's input) and is remembered for the next runs.
void ChooseReducedMotion(engine::Prefs& prefs, bool reduced);
void ChooseGhost(engine::Prefs& prefs, bool shown);
void ChooseDragSensitivity(engine::Prefs& prefs, engine::Scene& scene, float sensitivity);
