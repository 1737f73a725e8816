#pragma once
// Task<T>: an awaitable coroutine that starts when called and runs synchronously up to its first
// wait. Await it from another task to get its result (or its exception); drop it to let it run
// on by itself ("fire and forget"), in which case a failure is written to the error sink.
//
//   Task<GameObject*> Spawn();                // a coroutine: co_await inside, co_return a value
//   GameObject* ball = co_await Spawn();      // from another task
//   Work().BindTo(*this);                     // fire and forget, dropped if *this is destroyed
//
// A task whose owner is destroyed is never resumed again: its frame is destroyed at once (or at
// the next RunDue), its locals released, and whoever awaits it gets TaskCancelled.
//
// A lambda coroutine keeps its captures in the lambda object, which is usually gone after the
// first wait: pass what the body needs as parameters instead.
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/tasks/task_state.h"

namespace engine {

template <class T = void>
class Task;
template <class T>
class TaskCompletionSource;

namespace detail {

template <class T>
class TaskPromise : public PromiseBase {
 public:
  TaskPromise() : PromiseBase(std::make_shared<TaskState<T>>()) {}
  Task<T> get_return_object() noexcept;
  std::suspend_never initial_suspend() noexcept { return {}; }
  void return_value(T value) {
    static_cast<TaskState<T>&>(*state_).value.emplace(std::move(value));
    state_->status = TaskStatus::Succeeded;
  }
};

template <>
class TaskPromise<void> : public PromiseBase {
 public:
  TaskPromise() : PromiseBase(std::make_shared<TaskState<void>>()) {}
  Task<void> get_return_object() noexcept;
  std::suspend_never initial_suspend() noexcept { return {}; }
  void return_void() noexcept { state_->status = TaskStatus::Succeeded; }
};

/// Suspends the awaiting coroutine until the task is finished, then hands over its outcome.
template <class T, bool kMove>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
  bool await_ready() const noexcept { return state_->done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) {
    AwaitState(*state_, handle.promise().state());
  }
  T await_resume() {
    RethrowIfUnsuccessful(*state_);
    if constexpr (!std::is_void_v<T>) {
      if constexpr (kMove)
        return std::move(*state_->value);
      else
        return *state_->value;
    }
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <class T>
class Task {
 public:
  static_assert(!std::is_reference_v<T>, "a task returns values; return a pointer for a reference");
  using promise_type = detail::TaskPromise<T>;

  Task() = default;

  /// A task that has already succeeded with `value`; awaiting it completes at once.
  template <class U = T>
  requires(!std::is_void_v<U>) static Task FromResult(std::type_identity_t<U> value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->value.emplace(std::move(value));
    state->status = TaskStatus::Succeeded;
    return Task(std::move(state));
  }
  /// A task that has already succeeded.
  static Task Completed() requires(std::is_void_v<T>) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->status = TaskStatus::Succeeded;
    return Task(std::move(state));
  }

  bool valid() const { return state_ != nullptr; }
  bool done() const { return state_ && state_->done(); }
  TaskStatus status() const { return state_ ? state_->status : TaskStatus::Cancelled; }

  /// The result of a finished task; rethrows its failure, TaskCancelled when it was cancelled,
  /// std::logic_error while it still runs.
  decltype(auto) result() const {
    if (!state_) throw std::logic_error("empty task");
    detail::RethrowIfUnsuccessful(*state_);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  /// Ties the task to `owner`: once the owner is destroyed the task is never resumed again.
  Task& BindTo(const Object& owner) & {
    if (state_) detail::BindOwner(state_, owner.lifeToken());
    return *this;
  }
  Task&& BindTo(const Object& owner) && { return std::move(BindTo(owner)); }

  /// Awaiting an lvalue copies the result, so a finished task can be awaited again.
  auto operator co_await() & {
    static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>,
                  "await std::move(task) for a result that cannot be copied");
    return detail::TaskAwaiter<T, false>(Checked());
  }
  auto operator co_await() && { return detail::TaskAwaiter<T, true>(Checked()); }

  /// The state shared with the coroutine, for combinators such as WhenAll.
  const std::shared_ptr<detail::TaskState<T>>& sharedState() const { return state_; }

 private:
  friend class detail::TaskPromise<T>;
  friend class TaskCompletionSource<T>;

  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState<T>> Checked() const {
    if (!state_) throw std::logic_error("awaiting an empty task");
    return state_;
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  state_->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<T>(std::static_pointer_cast<TaskState<T>>(state_));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  state_->frame = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<void>(std::static_pointer_cast<TaskState<void>>(state_));
}

}  // namespace detail
}  // namespace engine
