#pragma once
// Resumes waiting coroutines on the main loop: after game time has passed, after some frames, or
// at the end of the frame. Time is the scene's game time, so a headless run repeats exactly.
//
// Awaitables reach the scheduler through Scheduler::Current(), which whoever runs the frame loop
// sets (the app, a test), like Scene::Active(). The free functions below read it when the
// awaitable is made; the member functions name a scheduler explicitly.
#include <climits>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/runtime/systems.h"
#include "engine/scene/time.h"
#include "engine/tasks/error_sink.h"
#include "engine/tasks/task_state.h"

namespace engine {

class Routine;
class RoutineHandle;

class Scheduler : public TaskSystem {
 public:
  /// Game time is read from `time` (the scene's), which must outlive the scheduler.
  explicit Scheduler(const Time& time);
  /// Destroys every coroutine still waiting here, without resuming any of them.
  ~Scheduler() override;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// The current context's scheduler (engine/core/context.h); null with none live.
  static Scheduler* Current();
  static void SetCurrent(Scheduler* scheduler);
  /// Where failures nobody awaited are written; empty restores the default (stderr).
  static void SetErrorSink(TaskErrorSink sink) { SetTaskErrorSink(std::move(sink)); }

  // --- Awaitables ----------------------------------------------------------------------------
  // Every wait lasts at least one frame, so a loop of waits can never spin within a frame.

  /// Resumes once `seconds` of game time have passed since the wait began (at the first RunDue
  /// that reaches them), never in the frame it began.
  struct DelayWait {
    DelayWait(Scheduler* s, double secs) : scheduler(s), seconds(secs) {}
    Scheduler* scheduler;
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      scheduler->AddDue(handle.promise().state(), 1, seconds);
    }
    void await_resume() const noexcept {}
  };
  /// Resumes at the RunDue of the frame `frames` frames after the current one (at least 1).
  struct FrameWait {
    FrameWait(Scheduler* s, long long n) : scheduler(s), frames(n) {}
    Scheduler* scheduler;
    long long frames;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      scheduler->AddDue(handle.promise().state(), frames, 0.0);
    }
    void await_resume() const noexcept {}
  };
  /// Resumes at RunEndOfFrame, after late update: this frame's if it has not run yet, else the next.
  struct EndOfFrameWait {
    explicit EndOfFrameWait(Scheduler* s) : scheduler(s) {}
    Scheduler* scheduler;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      scheduler->AddEndOfFrame(handle.promise().state());
    }
    void await_resume() const noexcept {}
  };

  DelayWait Delay(double seconds) { return DelayWait(this, seconds); }
  FrameWait NextFrame() { return FrameWait(this, 1); }
  FrameWait Frames(int frames) { return FrameWait(this, frames < 1 ? 1 : frames); }
  EndOfFrameWait EndOfFrame() { return EndOfFrameWait(this); }

  /// Runs `fn` at the next RunDue (the next frame's when posted during RunDue), in order with the
  /// waits that fall due there. Main thread only. An exception from `fn` goes to the error sink.
  void Post(std::function<void()> fn);

  // --- Routines ------------------------------------------------------------------------------
  /// Runs `routine` now up to its first wait; it lives until it ends, is stopped, or `owner` dies.
  RoutineHandle StartRoutine(const Object& owner, Routine routine);
  /// Stops a routine: its frame is destroyed now, or at its next wait if it is the one running.
  void StopRoutine(const RoutineHandle& handle);
  /// Stops every routine started on `owner`.
  void StopRoutines(const Object& owner);

  // --- Frame loop ----------------------------------------------------------------------------
  /// Drops work whose owner died, then resumes what is due, in the order the waits began.
  /// Waits begun while this runs are left for later.
  void RunDue() override;
  /// Resumes the end-of-frame waits begun before this call.
  void RunEndOfFrame() override;

  /// Waits and posted callbacks not yet run; for tests.
  size_t pendingCount() const { return due_.size() + endOfFrame_.size(); }

  /// Game time as the waits see it: the time reached by the current (or last finished) frame.
  double Now() const;

  // --- Used by tasks and routines ------------------------------------------------------------
  void AddDue(const std::shared_ptr<detail::CoroState>& state, long long frames, double seconds);
  void AddEndOfFrame(const std::shared_ptr<detail::CoroState>& state);
  /// Watches an owned coroutine so it is dropped at the next RunDue after its owner dies.
  void Track(const std::shared_ptr<detail::CoroState>& state);

 private:
  struct Wait {
    long long frame = 0;  // earliest frame to resume in
    double time = 0.0;    // and earliest game time
    bool taken = false;
    std::weak_ptr<detail::CoroState> state;
    unsigned seq = 0;
    std::function<void()> fn;
  };
  static void Run(Wait& wait);
  void SweepDeadOwners();

  const Time& time_;
  std::vector<Wait> due_;
  std::vector<Wait> endOfFrame_;
  std::vector<std::weak_ptr<detail::CoroState>> tracked_;
  long long endedFrame_;  // frame whose end-of-frame pass has run (made between frames: the last)
  double endedClock_;     // game time reached by that frame
  bool runningDue_ = false;
};

// --- Waits on the current scheduler (throw std::logic_error when there is none) ----------------
Scheduler::DelayWait Delay(double seconds);
Scheduler::FrameWait NextFrame();
Scheduler::FrameWait Frames(int frames);
Scheduler::EndOfFrameWait EndOfFrame();

}  // namespace engine
