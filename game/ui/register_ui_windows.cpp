/*
 * Enters the page components into the global registry, GameMain and BaseWindow directly and the
 * screens through one function per group.
 */
#include "game/ui/register_ui_windows.h"

#include "engine/scene/component_registry.h"
#include "game/ui/base_window.h"
#include "game/ui/game_main.h"
#include "game/ui/screens/register_hud.h"
#include "game/ui/screens/register_menus.h"
#include "game/ui/screens/register_rewards.h"
#include "game/ui/screens/register_settings.h"
#include "game/ui/screens/register_shop.h"

void RegisterUiWindows() {
  auto& r = engine::ComponentRegistry::Global();
  // The registered name equals the class's typeName(), as it does for BaseWindow below.
  r.Register<GameMain>("GameMain");
  r.Register<BaseWindow>("BaseWindow");
  RegisterHudWindows();
  RegisterMenuWindows();
  RegisterRewardWindows();
  RegisterSettingsWindows();
  RegisterShopWindows();
}
