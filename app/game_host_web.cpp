// The browser build's side of the run: the page's animation frames drive GameHost::Step, the
// page's visibility stands for a phone app going to the background and back, and leaving the
// page is the quit notification. The page (scripts/web/page/) sizes the canvas's drawing buffer.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <exception>
#include <string>

#include "app/game_host.h"
#include "app/web_run.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "game/actors/camera_ctrl.h"
#include "game/data/game_data.h"
#include "game/flow/game_flow_mgr.h"
#include "game/ui/game_language.h"

// cmake/web/sdl_helpers.js: links in the helpers SDL's audio calls from JavaScript.
extern "C" void rollchain_keep_sdl_helpers();

namespace {

GameHost* gHost = nullptr;  // the page's one run; it ends with the page
bool gOver = false;

void Over(int exitCode) {
  gOver = true;
  emscripten_cancel_main_loop();
  EM_ASM(
      {
        if (Module.onGameExit) Module.onGameExit($0);
      },
      exitCode);
}

// An error escaping a frame ends the run as it would end the desktop program.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log(std::string("fatal: ") + e.what());
    Over(1);
  }
}

void OneFrame() {
  if (gOver) return;
  Guarded([] {
    gHost->FitCanvas();
    if (!gHost->Step()) Over(gHost->End());
  });
}

// The drawing buffer's size the page asks for (0 before it has worked it out), and how many CSS
// pixels one of its pixels spans.
EM_JS(int, rollchain_canvas_width, (), { return Module.canvasFit ? Module.canvasFit.width : 0; });
EM_JS(int, rollchain_canvas_height, (), { return Module.canvasFit ? Module.canvasFit.height : 0; });
EM_JS(double, rollchain_css_per_pixel, (), { return Module.canvasFit ? Module.canvasFit.cssPerPixel : 1; });

}  // namespace

// Called by the page on its visibilitychange and pagehide events.
extern "C" EMSCRIPTEN_KEEPALIVE void rollchain_page_visibility(int hidden) {
  if (gHost && !gOver) Guarded([hidden] { gHost->OnPageHidden(hidden != 0); });
}

extern "C" EMSCRIPTEN_KEEPALIVE void rollchain_page_hide() {
  // No frame follows: the quit notification (which saves) runs now.
  if (gHost && !gOver) Guarded([] { Over(gHost->End()); });
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* rollchain_probe() {
  static std::string answer;
  answer = gHost ? gHost->Probe() : "{}";
  return answer.c_str();
}

std::string GameHost::Probe() const {
  glm::vec3 ball(0.0f);
  GamePlayState state = GamePlayState::Loading;
  if (CameraCtrl* camera = GameFlowMgr::Instance()._cameraCtrl.get()) {
    state = camera->state();
    if (camera->_ball) ball = camera->_ball->position();
  }
  return fmt::format(R"({{"state":{},"level":{},"ball":[{},{},{}],"lang":"{}","over":{}}})",
                     static_cast<int>(state), GameData::Instance().data.curLevel, ball.x, ball.y, ball.z,
                     GameLanguage::Code(GameLanguage::Current()), gOver);
}

void GameHost::OnPageHidden(bool hidden) {
  // Delivered at once: a hidden page gets no animation frames, so no frame would carry them.
  engine::Scene& scene = runtime_->scene();
  scene.NotifyApplicationPause(hidden);
  scene.NotifyApplicationFocus(!hidden);
}

void GameHost::FitCanvas() {
  int width = rollchain_canvas_width(), height = rollchain_canvas_height();
  if (!window_ || width <= 0 || height <= 0) return;
  // A finger's drag is counted in CSS pixels, the unit a desktop mouse moves in at a pixel ratio
  // of 1, so the same physical drag pushes the same whatever the screen's density.
  engine::BrowserTouch().SetDragScale(static_cast<float>(rollchain_css_per_pixel()));
  if (window_->size() != glm::ivec2(width, height)) SDL_SetWindowSize(window_->sdlWindow(), width, height);
}

int RunInBrowser(const AppOptions& options) {
  // Fingers are fingers: the first one becomes the pointer in engine::BrowserTouch, not in SDL.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  rollchain_keep_sdl_helpers();
  gHost = new GameHost(options);
  // clang-format off
  EM_ASM({
    document.addEventListener("visibilitychange", function() {
      Module._rollchain_page_visibility(document.hidden ? 1 : 0);
    });
    addEventListener("pagehide", function() { Module._rollchain_page_hide(); });
  });
  // clang-format on
  emscripten_set_main_loop(OneFrame, 0, 1);  // does not return
  return 0;
}
#endif
