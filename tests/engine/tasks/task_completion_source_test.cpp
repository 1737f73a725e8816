/*
 * Checks that a task fed by hand from a completion source passes a value, an error or a
 * cancellation to the coroutine awaiting it. The awaiting coroutine turns each outcome into a
 * string, which it both logs and returns. No test runs a frame: completing or dropping the source
 * resumes the awaiter within that very statement, so results are read straight afterwards.
 */
#include "engine/tasks/task_completion_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/tasks/task_fixture.h"

namespace engine::testing_tasks {
namespace {

using CompletionSourceTest = TaskFixture;

// Takes the task by value and awaits it as an rvalue, so the coroutine owns it and the caller
// keeps no handle to it.
Task<std::string> Awaits(Task<int> loading, Log* log) {
  std::string outcome;
  try {
    int value = co_await std::move(loading);
    outcome = "value " + std::to_string(value);
  } catch (const TaskCancelled&) {
    outcome = "cancelled";
  } catch (const std::runtime_error& e) {
    outcome = e.what();
  }
  log->push_back(outcome);
  co_return outcome;
}

// A callback API, as an asset store or a tween would offer it.
struct FakeLoader {
  std::function<void(int)> pending;
  void Load(std::function<void(int)> done) { pending = std::move(done); }
};

// An ordinary function, not a coroutine: the local source goes at the return, and the copy
// captured by the callback keeps the request open. Copies share one outcome, so completing the
// captured one finishes the task already handed out.
Task<int> LoadAsync(FakeLoader* loader) {
  TaskCompletionSource<int> source;
  loader->Load([source](int value) mutable { source.SetResult(value); });
  return source.task();
}

TEST_F(CompletionSourceTest, CallbackCompletionResumesTheAwaiterInsideTheCall) {
  FakeLoader loader;
  Task<std::string> user = Awaits(LoadAsync(&loader), &log);
  EXPECT_TRUE(log.empty());
  loader.pending(3);
  EXPECT_EQ(log, (Log{"value 3"}));
  EXPECT_EQ(user.result(), "value 3");
}

TEST_F(CompletionSourceTest, OutcomesReachTheAwaiter) {
  struct Case {
    std::function<void(TaskCompletionSource<int>&)> complete;
    std::string expected;
  };
  const Case cases[] = {
      {[](auto& s) { s.SetResult(9); }, "value 9"},
      {[](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("missing key"))); },
       "missing key"},
      {[](auto& s) { s.SetCanceled(); }, "cancelled"},
  };
  for (const Case& c : cases) {
    TaskCompletionSource<int> source;
    Task<std::string> user = Awaits(source.task(), &log);
    c.complete(source);
    EXPECT_EQ(user.result(), c.expected);
    // A source can be completed once only, whichever of the three outcomes came first.
    EXPECT_THROW(source.SetResult(1), std::logic_error);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(CompletionSourceTest, DroppingTheSourceUnfinishedCancelsTheAwaiter) {
  FakeLoader loader;
  Task<std::string> user = Awaits(LoadAsync(&loader), &log);
  // Clearing the callback destroys the last copy of the source, and that is what cancels the task.
  loader.pending = nullptr;  // the loader forgets the request
  EXPECT_EQ(user.result(), "cancelled");
}

TEST_F(CompletionSourceTest, FailureNobodyAwaitsIsReported) {
  {
    TaskCompletionSource<void> source;
    source.task();  // handed out and dropped
    source.SetException(std::make_exception_ptr(std::runtime_error("store offline")));
    EXPECT_TRUE(errors.empty());  // a task could still be taken from the source and awaited
  }
  // The report waits for the source to go at the end of the block, since until then somebody could
  // still receive the error.
  EXPECT_EQ(errors, (Log{"Unhandled task error: store offline"}));
}

}  // namespace
}  // namespace engine::testing_tasks
