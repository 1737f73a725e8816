#pragma once
// Turns a callback API (an asset load, a tween, an ad) into an awaitable: keep the source, hand
// out task(), and complete it from the callback. Copies share one task. Main thread only; from
// another thread, Post the completion to the scheduler.
//
// Dropping every copy without completing cancels the task, so its awaiter is released instead of
// waiting forever.
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : core_(std::make_shared<Core>()) {}

  Task<T> task() const { return Task<T>(core_->state); }
  bool done() const { return core_->state->done(); }

  /// Completes the task; its awaiter resumes inside this call. A second completion throws.
  template <class U = T>
  requires(!std::is_void_v<U>) void SetResult(std::type_identity_t<U> value) {
    CheckPending();
    core_->state->value.emplace(std::move(value));
    detail::Settle(core_->state, TaskStatus::Succeeded, nullptr);
  }
  void SetResult() requires(std::is_void_v<T>) {
    CheckPending();
    detail::Settle(core_->state, TaskStatus::Succeeded, nullptr);
  }
  void SetException(std::exception_ptr error) {
    CheckPending();
    detail::Settle(core_->state, TaskStatus::Failed, std::move(error));
  }
  void SetCanceled() {
    CheckPending();
    detail::Settle(core_->state, TaskStatus::Cancelled, nullptr);
  }

 private:
  struct Core {
    std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
    Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core() {
      if (!state->done()) detail::Settle(state, TaskStatus::Cancelled, nullptr);
    }
  };
  void CheckPending() const {
    if (core_->state->done()) throw std::logic_error("task already completed");
  }

  std::shared_ptr<Core> core_;
};

}  // namespace engine
