#pragma once
// The bookkeeping shared by tasks, routines and completion sources. A coroutine frame and every
// handle to it share one state block, so the frame can be destroyed (finished, cancelled) while
// handles still read its outcome, and a wake-up aimed at a frame that is gone finds out safely.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

#include "engine/core/object.h"

namespace engine {

enum class TaskStatus { Running, Succeeded, Failed, Cancelled };

/// Thrown into whoever awaits work that was cancelled: its owner died, its routine was stopped,
/// or its completion source was dropped without a result. Letting it escape cancels the awaiter too.
class TaskCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "task cancelled"; }
};

namespace detail {

struct CoroState {
  CoroState() = default;
  CoroState(const CoroState&) = delete;
  CoroState& operator=(const CoroState&) = delete;
  /// Reports a failure nobody received.
  virtual ~CoroState();

  bool done() const { return status != TaskStatus::Running; }
  /// False once the owner died or a stop was asked for: the frame must not run again.
  bool alive() const { return !stopRequested && !(owned && owner.expired()); }

  std::coroutine_handle<> frame;  // null for completion sources and once the frame is gone
  TaskStatus status = TaskStatus::Running;
  std::exception_ptr error;
  bool observed = false;  // somebody received the outcome, so a failure is not reported
  bool routine = false;
  bool started = true;  // routines are created suspended

  // Set while the frame sits in one of our awaitables; the sequence number tells a stale
  // wake-up (from a wait the frame has long left) from the current one.
  bool parked = false;
  unsigned parkSeq = 0;

  // The coroutine waiting for this one to finish, and the park it waits in.
  std::weak_ptr<CoroState> awaiter;
  unsigned awaiterSeq = 0;

  bool owned = false;
  std::weak_ptr<LifeToken> owner;
  bool stopRequested = false;
};

template <class T>
struct TaskState : CoroState {
  std::optional<T> value;
};
template <>
struct TaskState<void> : CoroState {};

/// Marks the frame of `state` as suspended in one of our awaitables; returns the park's number.
unsigned Park(CoroState& state);
/// Resumes the frame parked as `seq`, or cancels it when its owner died. Stale wake-ups do nothing.
void Wake(std::shared_ptr<CoroState> state, unsigned seq);
/// Destroys a parked frame: its locals are released and its awaiter sees it cancelled
/// (`wakeAwaiter`), or is destroyed as well (teardown). A running frame is stopped at its next park.
void Cancel(std::shared_ptr<CoroState> state, bool wakeAwaiter);
/// Completes a frameless state (completion source) and wakes its awaiter.
void Settle(std::shared_ptr<CoroState> state, TaskStatus status, std::exception_ptr error);
/// Makes `parent` (whose frame is suspending) wait for `child` to finish.
void AwaitState(CoroState& child, const std::shared_ptr<CoroState>& parent);
/// Ties the frame of `state` to `owner` and lets the current scheduler sweep it when the owner dies.
void BindOwner(const std::shared_ptr<CoroState>& state, const std::weak_ptr<LifeToken>& owner);
/// Rethrows the failure of a finished state to the one receiving it; TaskCancelled when cancelled.
void RethrowIfUnsuccessful(CoroState& state);

/// Base of our promise types: the state block, errors caught into it, self-destruction at the end.
class PromiseBase {
 public:
  explicit PromiseBase(std::shared_ptr<CoroState> state) : state_(std::move(state)) {}
  const std::shared_ptr<CoroState>& state() const { return state_; }

  void unhandled_exception() noexcept;

  /// Wakes whoever awaits the frame, then lets it run off its end, which destroys it. (Not
  /// suspending keeps the frame from being destroyed inside its own await_suspend.)
  class FinalAwaiter {
   public:
    explicit FinalAwaiter(PromiseBase& promise) : promise_(promise) {}
    bool await_ready() noexcept {
      promise_.Finish();
      return true;
    }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    void await_resume() noexcept {}

   private:
    PromiseBase& promise_;
  };
  FinalAwaiter final_suspend() noexcept { return FinalAwaiter(*this); }

 protected:
  std::shared_ptr<CoroState> state_;

 private:
  void Finish() noexcept;
};

// Awaiters have constructors on purpose: g++ 12 destroys an aggregate-initialised temporary
// inside a co_await or co_yield expression twice.

/// Waits until a state is finished; the outcome is read by the caller afterwards.
struct SettledAwaiter {
  explicit SettledAwaiter(std::shared_ptr<CoroState> s) : state(std::move(s)) {}
  std::shared_ptr<CoroState> state;
  bool await_ready() const noexcept { return state->done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    AwaitState(*state, handle.promise().state());
  }
  void await_resume() const noexcept {}
};

/// Waits until a state is finished, then rethrows its failure (TaskCancelled when cancelled).
struct OutcomeAwaiter {
  explicit OutcomeAwaiter(std::shared_ptr<CoroState> s) : state(std::move(s)) {}
  std::shared_ptr<CoroState> state;
  bool await_ready() const noexcept { return state->done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    AwaitState(*state, handle.promise().state());
  }
  void await_resume() const { RethrowIfUnsuccessful(*state); }
};

}  // namespace detail
}  // namespace engine
