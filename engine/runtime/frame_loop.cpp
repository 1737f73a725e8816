/*
 * Runs one frame in a fixed order: events, pointer, fixed steps, update, tasks, tweens, late
 * update, interface, drawing. The scaled frame time feeds an accumulator, which FixedSteps pays
 * out in equal physics steps, carrying the remainder to the next frame. A null system simply has
 * its stage skipped.
 */
#include "engine/runtime/frame_loop.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

bool FrameLoop::Frame(float dt) {
  Time& time = scene_.time();
  time.unscaledDeltaTime = dt;
  dt *= time.timeScale;
  time.deltaTime = dt;
  ++time.frameCount;

  if (systems_.platform) HandleAppEvents(systems_.platform->PollEvents());
  if (Input* input = scene_.service<Input>()) input->AdvanceVirtualDrag(dt);
  if (systems_.ui) systems_.ui->RoutePointer();
  FixedSteps(dt);
  scene_.RunUpdate();
  if (systems_.tasks) systems_.tasks->RunDue();
  if (systems_.tweens) systems_.tweens->Tick(dt);
  scene_.RunLateUpdate();
  if (systems_.ui) systems_.ui->LayoutAndDraw(dt);
  if (systems_.tasks) systems_.tasks->RunEndOfFrame();
  scene_.FlushDestroyed();
  if (systems_.renderer) systems_.renderer->Render();

  // Advanced last, so code run during the frame sees the time at its start.
  time.time += dt;
  return !quitRequested_ && !scene_.quitRequested();
}

void FrameLoop::FixedSteps(float dt) {
  Time& time = scene_.time();
  time.fixedDeltaTime = kFixedStep;
  accumulator_ += dt;
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
  while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
    time.inFixedStep = true;
    scene_.RunFixedUpdate();
    if (systems_.physics) systems_.physics->Step(kFixedStep);
    time.inFixedStep = false;
    time.fixedTime += kFixedStep;
    accumulator_ -= kFixedStep;
    ++steps;
  }
  // After a stall of 0.5 s, five steps use 0.1 and the 0.4 left is cut to 0.02.
  if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, double(kFixedStep));
  // The tolerance can run a step slightly early, leaving a tiny negative remainder.
  accumulator_ = std::max(accumulator_, 0.0);
  lastFixedSteps_ = steps;
  if (systems_.physics) systems_.physics->Interpolate(float(accumulator_ / kFixedStep));
}

void FrameLoop::HandleAppEvents(const AppEvents& events) {
  if (events.pauseChanged) scene_.NotifyApplicationPause(events.paused);
  if (events.focusChanged) scene_.NotifyApplicationFocus(events.focused);
  if (events.quitRequested) quitRequested_ = true;
}

void FrameLoop::Quit() {
  if (quitDelivered_) return;
  // Set before notifying, so a Quit called from a handler returns at once.
  quitDelivered_ = true;
  scene_.NotifyApplicationQuit();
}

}  // namespace engine
