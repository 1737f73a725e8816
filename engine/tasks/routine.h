#pragma once
// Frame-stepped routines: a coroutine that yields wait instructions and is started on an owner
// (a component or an object), stopped when the owner is destroyed or on request.
//
//   Routine Collect() {
//     while (rising) { Step(); co_yield EndOfFrame(); }   // resumes at the end of each frame
//     co_yield Delay(0.5);                                 // half a second of game time
//     co_yield nullptr;                                    // the next frame
//     co_yield Sub();                                      // runs a nested routine to its end
//     co_yield LoadThing();                                // waits for a Task (its error is thrown here)
//   }
//   RoutineHandle h = StartRoutine(*this, Collect());
//
// A routine does nothing until started. A nested routine belongs to the one yielding it and stops
// with it. An exception escaping a routine ends it and goes to the error sink. `co_await` works in
// a routine as in a task; `co_yield` is the usual spelling.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_state.h"

namespace engine {

class Routine {
 public:
  class promise_type;

  /// Waits for a nested routine started by the yield.
  class NestedAwaiter {
   public:
    explicit NestedAwaiter(std::shared_ptr<detail::CoroState> state) : state_(std::move(state)) {}
    NestedAwaiter(NestedAwaiter&&) noexcept = default;
    NestedAwaiter& operator=(NestedAwaiter&&) noexcept = default;
    /// Stops the nested routine if the yielding one is destroyed while it runs.
    ~NestedAwaiter() {
      if (state_ && state_->frame) detail::Cancel(state_, false);
    }
    bool await_ready() const noexcept { return state_->done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
      detail::AwaitState(*state_, handle.promise().state());
    }
    void await_resume() { detail::RethrowIfUnsuccessful(*state_); }

   private:
    std::shared_ptr<detail::CoroState> state_;
  };

  class promise_type : public detail::PromiseBase {
   public:
    promise_type() : PromiseBase(std::make_shared<detail::CoroState>()) {
      state_->routine = true;
      state_->started = false;
    }
    Routine get_return_object() noexcept {
      state_->frame = std::coroutine_handle<promise_type>::from_promise(*this);
      return Routine(state_);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    void return_void() noexcept { state_->status = TaskStatus::Succeeded; }

    /// `co_yield nullptr`: the next frame.
    Scheduler::FrameWait yield_value(std::nullptr_t) { return NextFrame(); }
    Scheduler::FrameWait yield_value(Scheduler::FrameWait wait) { return wait; }
    Scheduler::DelayWait yield_value(Scheduler::DelayWait wait) { return wait; }
    Scheduler::EndOfFrameWait yield_value(Scheduler::EndOfFrameWait wait) { return wait; }
    /// Waits for the task; its result is dropped, its failure thrown at the yield.
    template <class T>
    detail::OutcomeAwaiter yield_value(const Task<T>& task) {
      if (!task.valid()) throw std::logic_error("yielding an empty task");
      return detail::OutcomeAwaiter(task.sharedState());
    }
    NestedAwaiter yield_value(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  /// A routine never started is destroyed without running.
  ~Routine() { Reset(); }

  bool valid() const { return state_ != nullptr; }

 private:
  friend class Scheduler;
  explicit Routine(std::shared_ptr<detail::CoroState> state) : state_(std::move(state)) {}
  void Reset() {
    if (state_ && state_->frame) detail::Cancel(state_, false);
    state_.reset();
  }

  std::shared_ptr<detail::CoroState> state_;
};

/// Names a started routine so it can be stopped; it does not keep the routine alive.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  /// Started and neither finished nor stopped.
  bool running() const {
    auto state = state_.lock();
    return state && state->frame && state->alive();
  }

 private:
  friend class Scheduler;
  std::weak_ptr<detail::CoroState> state_;
};

// --- On the current scheduler (throw std::logic_error when there is none) ------------------------
RoutineHandle StartRoutine(const Object& owner, Routine routine);
void StopRoutine(const RoutineHandle& handle);
void StopRoutines(const Object& owner);

}  // namespace engine
