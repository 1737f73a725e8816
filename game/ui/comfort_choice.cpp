#include "game/ui/comfort_choice.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"

std::span<const float> SensitivitySteps() {
  static constexpr float kSteps[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
  return kSteps;
}

GameSettings::Game WithComfortChoices(GameSettings::Game game, const engine::Prefs& prefs) {
  int reduced = prefs.GetInt(kReducedMotionPrefKey, -1);
  if (reduced == 0 || reduced == 1) game.reducedMotion = reduced == 1;
  int percent = prefs.GetInt(kDragSensitivityPrefKey, 0);
  // A value out of the page's range is no pick of the page's: the file's stands.
  if (percent >= 50 && percent <= 200) game.dragSensitivity = float(percent) / 100.0f;
  return game;
}

void ChooseReducedMotion(engine::Prefs& prefs, bool reduced) {
  GameSettings settings = GameSettings::Current();
  settings.game.reducedMotion = reduced;
  GameSettings::SetCurrent(settings);
  prefs.SetInt(kReducedMotionPrefKey, reduced ? 1 : 0);
}

void ChooseDragSensitivity(engine::Prefs& prefs, engine::Scene& scene, float sensitivity) {
  GameSettings settings = GameSettings::Current();
  settings.game.dragSensitivity = sensitivity;
  GameSettings::SetCurrent(settings);
  if (engine::Input* input = scene.service<engine::Input>()) input->SetDragSensitivity(sensitivity);
  prefs.SetInt(kDragSensitivityPrefKey, static_cast<int>(std::lround(sensitivity * 100.0f)));
}
