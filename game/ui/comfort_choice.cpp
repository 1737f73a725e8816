/*
 * Carries the settings page's picks both ways: a pick changes the current settings at once and is
 * written to the preferences, and WithComfortChoices lays the stored picks over a given set of
 * settings. A stored value that is missing or out of range leaves that setting as it was.
 */
#include "game/ui/comfort_choice.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

// The ends match the 50 to 200 percent WithComfortChoices accepts; a step beyond them would be
// stored but ignored when read back.
std::span<const float> SensitivitySteps() {
  static constexpr float kSteps[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
  return kSteps;
}

namespace {
void ReadSwitch(const engine::Prefs& prefs, std::string_view key, bool& out) {
  // The -1 default stands for a switch never picked, so `out` keeps its value.
  int on = prefs.GetInt(key, -1);
  if (on == 0 || on == 1) out = on == 1;
}

void ChooseSwitch(engine::Prefs& prefs, std::string_view key, bool GameSettings::Game::*field, bool on) {
  GameSettings settings = GameSettings::Current();
  settings.game.*field = on;
  GameSettings::SetCurrent(settings);
  prefs.SetInt(key, on ? 1 : 0);
}
}  // namespace

GameSettings::Game WithComfortChoices(GameSettings::Game game, const engine::Prefs& prefs) {
  ReadSwitch(prefs, kReducedMotionPrefKey, game.reducedMotion);
  ReadSwitch(prefs, kGhostPrefKey, game.ghost);
  int percent = prefs.GetInt(kDragSensitivityPrefKey, 0);
  // A value out of the page's range is no pick of the page's: the file's stands.
  if (percent >= 50 && percent <= 200) game.dragSensitivity = float(percent) / 100.0f;
  return game;
}

void ChooseReducedMotion(engine::Prefs& prefs, bool reduced) {
  ChooseSwitch(prefs, kReducedMotionPrefKey, &GameSettings::Game::reducedMotion, reduced);
}

void ChooseGhost(engine::Prefs& prefs, bool shown) {
  ChooseSwitch(prefs, kGhostPrefKey, &GameSettings::Game::ghost, shown);
}

void ChooseDragSensitivity(engine::Prefs& prefs, engine::Scene& scene, float sensitivity) {
  GameSettings settings = GameSettings::Current();
  settings.game.dragSensitivity = sensitivity;
  GameSettings::SetCurrent(settings);
  if (engine::Input* input = scene.service<engine::Input>()) input->SetDragSensitivity(sensitivity);
  // Rounded because a plain cast would cut a product just below a whole number down by one; 0.75
  // is stored as 75.
  prefs.SetInt(kDragSensitivityPrefKey, static_cast<int>(std::lround(sensitivity * 100.0f)));
}
