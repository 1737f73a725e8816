/*
 * Enters three window types in the global component registry; the strings are lookup keys, so
 * renaming one affects whatever refers to it.
 */
#include "game/ui/screens/register_menus.h"

#include "engine/scene/component_registry.h"
#include "game/ui/screens/main_panel.h"
#include "game/ui/screens/passlv_panel.h"
#include "game/ui/screens/top_ui.h"

void RegisterMenuWindows() {
  auto& r = engine::ComponentRegistry::Global();
  r.Register<MainPanel>("MainPanel");
  r.Register<PasslvPanel>("PasslvPanel");
  r.Register<TopUI>("TopUI");
}
