/*
 * Starts a nested routine inside the yield that receives it, and forwards the free start and stop
 * calls to the current scheduler, throwing when none is set.
 */
#include "engine/tasks/routine.h"

#include <stdexcept>

namespace engine {
namespace {

Scheduler& CurrentOrThrow() {
  Scheduler* scheduler = Scheduler::Current();
  if (!scheduler) throw std::logic_error("no current Scheduler: call Scheduler::SetCurrent first");
  return *scheduler;
}

}  // namespace

Routine::NestedAwaiter Routine::promise_type::yield_value(Routine&& nested) {
  std::shared_ptr<detail::CoroState> state = std::move(nested.state_);
  if (!state || !state->frame) throw std::logic_error("yielding an empty routine");
  // Sharing the owner lets StopRoutines and the dead-owner sweep reach the nested routine as well.
  state->owned = state_->owned;
  state->owner = state_->owner;
  state->started = true;
  if (Scheduler* scheduler = Scheduler::Current()) scheduler->Track(state);
  NestedAwaiter awaiter(state);
  // The nested routine may finish here; the awaiter is then ready and the yielding one continues
  // without suspending.
  state->frame.resume();  // up to its first wait, like any started routine
  return awaiter;
}

RoutineHandle StartRoutine(const Object& owner, Routine routine) {
  return CurrentOrThrow().StartRoutine(owner, std::move(routine));
}
void StopRoutine(const RoutineHandle& handle) { CurrentOrThrow().StopRoutine(handle); }
void StopRoutines(const Object& owner) { CurrentOrThrow().StopRoutines(owner); }

}  // namespace engine
