/*
 * Enters four window types in the global component registry, the pause overlay among them; for
 * Loading and PausePanel the key equals what typeName returns.
 */
#include "game/ui/screens/register_settings.h"

#include "engine/scene/component_registry.h"
#include "game/ui/screens/loading.h"
#include "game/ui/screens/pause_panel.h"
#include "game/ui/screens/scroll_text.h"
#include "game/ui/screens/set_panel.h"

void RegisterSettingsWindows() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<SetPanel>("SetPanel");
  r.Register<Loading>("Loading");
  r.Register<ScrollText>("ScrollText");
  r.Register<PausePanel>("PausePanel");
}
