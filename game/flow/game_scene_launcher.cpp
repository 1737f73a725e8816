/*
 * Starts the boot as a task and turns an exception that ends it into a log line and a stored
 * reason.
 */
#include "game/flow/game_scene_launcher.h"

#include "engine/platform/log.h"
#include "game/flow/game_flow_mgr.h"

namespace {

engine::Task<void> Boot() {
  try {
    co_await GameFlowMgr::Instance().Init();
  } catch (const std::exception& e) {
    engine::Log(std::string("boot stopped: ") + e.what());
    GameSceneLauncher::bootFailure = e.what();
  }
}

}  // namespace

void GameSceneLauncher::Start() { boot = Boot(); }
