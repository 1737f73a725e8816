/*
 * Joins tasks by waiting on their state blocks one after another and judging the outcomes only
 * once all are finished. The Task overload just collects the blocks and passes them on.
 */
#include "engine/tasks/when_all.h"

#include <stdexcept>

namespace engine {
namespace detail {

Task<void> WhenAllStates(std::vector<std::shared_ptr<CoroState>> states) {
  for (auto& state : states) {
    if (!state) throw std::logic_error("WhenAll of an empty task");
  }
  // Waiting in order takes no longer than the slowest task, since a finished state does not
  // suspend. An empty list succeeds.
  for (auto& state : states) co_await SettledAwaiter(state);
  std::exception_ptr failure;
  bool cancelled = false;
  for (auto& state : states) {
    // Marked on each state, so failures after the first are not reported on destruction.
    state->observed = true;
    if (state->status == TaskStatus::Failed && !failure) failure = state->error;
    if (state->status == TaskStatus::Cancelled) cancelled = true;
  }
  if (failure) std::rethrow_exception(failure);
  if (cancelled) throw TaskCancelled();
}

}  // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::vector<std::shared_ptr<detail::CoroState>> states;
  for (auto& t : tasks) states.push_back(t.sharedState());
  return detail::WhenAllStates(std::move(states));
}

}  // namespace engine
