/*
 * Enters the ball shop's page, the trial page and PhotoStudio in the global component registry, so
 * they can be created by name.
 */
#include "game/ui/screens/register_shop.h"

#include "engine/scene/component_registry.h"
#include "game/ui/photo_studio.h"
#include "game/ui/screens/select_ball_panel.h"
#include "game/ui/screens/trial_panel.h"

void RegisterShopWindows() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<SelectBallPanel>("SelectBallPanel");
  r.Register<TrialPanel>("TrialPanel");
  r.Register<PhotoStudio>("PhotoStudio");
}
