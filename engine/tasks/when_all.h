#pragma once
// Waiting for several tasks at once. The joined task finishes when every task has finished; it
// then rethrows the first failure in argument order (the others count as received), else is
// cancelled if any task was, else succeeds.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/tasks/task.h"

namespace engine {
namespace detail {

Task<void> WhenAllStates(std::vector<std::shared_ptr<CoroState>> states);

}  // namespace detail

/// The tasks stay with the caller, who may read their results afterwards.
template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
  return detail::WhenAllStates({std::shared_ptr<detail::CoroState>(tasks.sharedState())...});
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

/// The results in the order of `tasks`.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<std::shared_ptr<detail::CoroState>> states;
  for (auto& t : tasks) states.push_back(t.sharedState());
  co_await detail::WhenAllStates(std::move(states));
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(std::move(*t.sharedState()->value));
  co_return results;
}

}  // namespace engine
