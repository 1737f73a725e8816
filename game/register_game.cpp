/*
 * Registers the scene launcher, the actors and the interface windows, which has to happen before a
 * prefab naming them is instantiated.
 */
#include "game/register_game.h"

#include "engine/scene/component_registry.h"
#include "game/actors/register_game_components.h"
#include "game/flow/game_scene_launcher.h"
#include "game/ui/register_ui_windows.h"

void RegisterAllGameComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<GameSceneLauncher>("GameSceneLauncher");
  RegisterGameComponents();
  RegisterUiWindows();
}
