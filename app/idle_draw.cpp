#include "app/idle_draw.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/actors/camera_ctrl.h"
#include "game/flow/game_flow_mgr.h"
#include "game/runtime/game_runtime.h"

bool IdleDraw::ShouldDraw(double seconds, bool waiting, bool input) {
  sinceInput_ = input ? 0.0 : sinceInput_ + seconds;
  sinceDrawn_ += seconds;
  // Half a frame early rather than a whole frame late: frames a little short of their period
  // would otherwise draw one time in four rather than one in three.
  bool due = sinceDrawn_ + 0.5 * seconds >= 1.0 / kIdleFps;
  if (waiting && sinceInput_ >= kSettleSeconds && !due) return false;
  sinceDrawn_ = 0.0;
  return true;
}

void DrawIdleFramesSlower(GameRuntime& runtime, IdleDraw& idle) {
  struct Seen {
    glm::mat4 view{0.0f};
    glm::ivec2 screen{0};
  };
  runtime.renderer().SetDrawGate([&runtime, &idle, seen = Seen{}]() mutable {
    engine::Scene& scene = runtime.scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    Seen now{camera ? camera->viewProjectionMatrix() : glm::mat4(0.0f), runtime.renderer().screenSize()};
    bool still = now.view == seen.view && now.screen == seen.screen;
    seen = now;
    const CameraCtrl* rig = GameFlowMgr::Instance()._cameraCtrl.get();
    const engine::Time& time = scene.time();
    bool waiting = still && rig && rig->state() == GamePlayState::Ready && time.timeScale > 0.0f;
    const engine::Input* input = scene.service<engine::Input>();
    double seconds = time.timeScale > 0.0f ? time.deltaTime / time.timeScale : 0.0;
    return idle.ShouldDraw(seconds, waiting, input && input->active());
  });
}
