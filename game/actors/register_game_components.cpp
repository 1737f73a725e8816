/*
 * Fills the engine's global component registry with the game's component classes, each under a
 * string key. The key is a literal written apart from the template argument, so renaming a class
 * leaves its key, and the data that uses it, unchanged. The call has to come before the first
 * lookup of any of these names.
 */
#include "game/actors/register_game_components.h"

#include "engine/scene/component_registry.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/actors/camera_ctrl.h"
#include "game/actors/coin.h"
#include "game/actors/confetti_throw.h"
#include "game/actors/finish_gate_logic.h"
#include "game/actors/fix_car.h"
#include "game/actors/hammer.h"
#include "game/actors/heart.h"
#include "game/actors/hinge_platform.h"
#include "game/actors/key.h"
#include "game/actors/moving_platform.h"
#include "game/actors/moving_platform_delay.h"
#include "game/actors/save_point.h"
#include "game/actors/spawner_fast.h"
#include "game/actors/spawner_gravity.h"
#include "game/actors/terrain_temporary.h"
#include "game/actors/trampoline.h"

// A new component needs its header included above and a line here to be found by name. StrikeShake
// has no entry; Hammer adds it from code.
void RegisterGameComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Global();
  r.Register<Ball>("Ball");
  r.Register<BallRotationFix>("BallRotationFix");
  r.Register<CameraCtrl>("CameraCtrl");
  r.Register<Coin>("Coin");
  r.Register<ConfettiThrow>("ConfettiThrow");
  r.Register<Key>("Key");
  r.Register<Heart>("Heart");
  r.Register<SavePoint>("SavePoint");
  r.Register<FinishGateLogic>("FinishGateLogic");
  r.Register<Trampoline>("Trampoline");
  r.Register<Hammer>("Hammer");
  r.Register<HingePlatform>("HingePlatform");
  r.Register<MovingPlatform>("MovingPlatform");
  r.Register<MovingPlatformDelay>("MovingPlatformDelay");
  r.Register<SpawnerFast>("SpawnerFast");
  r.Register<SpawnerGravity>("SpawnerGravity");
  r.Register<TerrainTemporary>("TerrainTemporary");
  r.Register<FixCar>("FixCar");
}
