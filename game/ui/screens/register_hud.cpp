/*
 * Adds the run page and the defeat page to the global component registry, each under its class
 * name as key.
 */
#include "game/ui/screens/register_hud.h"

#include "engine/scene/component_registry.h"
#include "game/ui/screens/defeat_panel.h"
#include "game/ui/screens/game_running_panel.h"

void RegisterHudWindows() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<GameRunningPanel>("GameRunningPanel");
  r.Register<DefeatPanel>("DefeatPanel");
}
