/*
 * Moves a coroutine's shared state block through its life: parked, woken, then finished or
 * cancelled. AwaitState parks the parent and stores the park number on the child. When the child
 * ends through Finish, Settle or Cancel, that number goes to Wake, which resumes the parent only
 * if it still sits in that same park. A failure stays in the block until RethrowIfUnsuccessful
 * hands it on, or the destructor reports it.
 */
#include "engine/tasks/task_state.h"

#include <stdexcept>
#include <string>

#include "engine/tasks/error_sink.h"
#include "engine/tasks/scheduler.h"

namespace engine::detail {
namespace {

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// The number must match as well as the flag: a frame parked as 3, resumed and parked again as 4
// ignores a late wake-up for 3.
bool ParkedAs(const CoroState& state, unsigned seq) {
  return state.frame && state.parked && state.parkSeq == seq;
}

}  // namespace

CoroState::~CoroState() {
  if (status == TaskStatus::Failed && !observed && error)
    ReportTaskError(std::string(routine ? "Unhandled routine error: " : "Unhandled task error: ") +
                    Describe(error));
}

unsigned Park(CoroState& state) {
  state.parked = true;
  return ++state.parkSeq;
}

// Takes the pointer by value so the block outlives the resume, during which the frame may finish
// and give up its own reference.
void Wake(std::shared_ptr<CoroState> state, unsigned seq) {
  if (!state || !ParkedAs(*state, seq)) return;
  if (!state->alive()) {
    Cancel(std::move(state), true);
    return;
  }
  // Cleared before resuming, since the frame may park again before resume() returns and clearing
  // it afterwards would wipe out that new park.
  state->parked = false;
  state->frame.resume();
}

void Cancel(std::shared_ptr<CoroState> state, bool wakeAwaiter) {
  if (!state || !state->frame || state->done()) return;
  // A routine that has not started is suspended though not parked, so it falls through and is
  // destroyed at once.
  if (!state->parked && state->started) {
    // Running right now (it stopped itself or its owner): drop it at its next wait.
    state->stopRequested = true;
    return;
  }
  std::coroutine_handle<> frame = state->frame;
  // The block reads as finished before destroy() runs, so a destructor of a local that cancels or
  // wakes this state again returns early.
  state->frame = nullptr;
  state->parked = false;
  state->status = TaskStatus::Cancelled;
  std::shared_ptr<CoroState> awaiter = state->awaiter.lock();
  unsigned seq = state->awaiterSeq;
  frame.destroy();  // locals go now; handles keep reading the state
  if (!awaiter || !ParkedAs(*awaiter, seq)) return;
  if (wakeAwaiter)
    Wake(std::move(awaiter), seq);
  else
    Cancel(std::move(awaiter), false);
}

void Settle(std::shared_ptr<CoroState> state, TaskStatus status, std::exception_ptr error) {
  // The outcome is stored first because the awaiter reads it inside the Wake below.
  state->status = status;
  state->error = std::move(error);
  Wake(state->awaiter.lock(), state->awaiterSeq);
}

void AwaitState(CoroState& child, const std::shared_ptr<CoroState>& parent) {
  // Only an awaiter still in its recorded park blocks a new one; one that is gone or has moved on
  // is replaced.
  if (auto other = child.awaiter.lock(); other && ParkedAs(*other, child.awaiterSeq))
    throw std::logic_error("a task is awaited by one coroutine at a time");
  child.awaiter = parent;
  child.awaiterSeq = Park(*parent);
}

void BindOwner(const std::shared_ptr<CoroState>& state, const std::weak_ptr<LifeToken>& owner) {
  if (!state->frame) return;  // finished, or a completion source: nothing will resume
  state->owned = true;
  state->owner = owner;
  if (Scheduler* scheduler = Scheduler::Current()) scheduler->Track(state);
}

void RethrowIfUnsuccessful(CoroState& state) {
  state.observed = true;
  if (state.status == TaskStatus::Failed) std::rethrow_exception(state.error);
  if (state.status == TaskStatus::Cancelled) throw TaskCancelled();
  if (state.status == TaskStatus::Running) throw std::logic_error("task has not finished");
}

void PromiseBase::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const TaskCancelled&) {
    state_->status = TaskStatus::Cancelled;
  } catch (...) {
    state_->status = TaskStatus::Failed;
    state_->error = std::current_exception();
  }
}

void PromiseBase::Finish() noexcept {
  // Moved out of the promise to hold the block through the wake-up, independently of the frame.
  std::shared_ptr<CoroState> state = std::move(state_);
  state->frame = nullptr;  // from here on nothing resumes or cancels this frame
  state->parked = false;
  // Still Running here means unhandled_exception recorded nothing, so the body ended normally.
  if (!state->done()) state->status = TaskStatus::Succeeded;
  Wake(state->awaiter.lock(), state->awaiterSeq);
  // `state` may be the last reference: an unreceived failure is reported as it goes.
}

}  // namespace engine::detail
