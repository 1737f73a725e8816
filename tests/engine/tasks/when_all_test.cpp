/*
 * Checks that joining several tasks finishes only when the last of them has, and what outcome the
 * join then gives. Inputs are set to finish in different frames, often against their argument
 * order, so that finishing order and argument order cannot be confused. The join is awaited by a
 * coroutine that logs the outcome, which places it among the entries of the inputs.
 */
#include "engine/tasks/when_all.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tasks/scheduler.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/task_fixture.h"

namespace engine::testing_tasks {
namespace {

using WhenAllTest = TaskFixture;

Task<int> ValueAfter(int frames, int value, Log* log) {
  co_await Frames(frames);
  log->push_back("value " + std::to_string(value));
  co_return value;
}

Task<void> FailAfter(int frames, const char* what) {
  co_await Frames(frames);
  throw std::runtime_error(what);
}

// Nobody keeps the task this returns, so the log is the only place its outcome shows.
Task<void> JoinThenLog(Task<void> joined, Log* log) {
  std::string outcome = "joined";
  try {
    co_await std::move(joined);
  } catch (const std::runtime_error& e) {
    outcome = e.what();
  } catch (const TaskCancelled&) {
    outcome = "cancelled";
  }
  log->push_back(outcome);
}

TEST_F(WhenAllTest, FinishesWhenTheLastTaskDoes) {
  Task<int> slow = ValueAfter(3, 1, &log);
  Task<int> fast = ValueAfter(1, 2, &log);
  Task<void> none = Task<>::Completed();
  // The inputs finish in frames 3 and 1 and at once, so the join must hold until frame 3. It is
  // then resumed in that same frame, right after the slow task logs.
  JoinThenLog(WhenAll(slow, fast, none), &log);
  RunFrames(2);
  EXPECT_EQ(log, (Log{"value 2"}));
  Frame();
  EXPECT_EQ(log, (Log{"value 2", "value 1", "joined"}));
  EXPECT_EQ(slow.result() + fast.result(), 3);  // the tasks stay readable
}

// The output is written only after every input has finished, so the vector it points to must live
// at least that long.
Task<void> Collect(std::vector<Task<int>> tasks, std::vector<int>* out) {
  *out = co_await WhenAll(std::move(tasks));
}

TEST_F(WhenAllTest, VectorResultsComeInArgumentOrder) {
  std::vector<Task<int>> list;
  list.push_back(ValueAfter(3, 30, &log));
  list.push_back(ValueAfter(1, 10, &log));
  list.push_back(Task<int>::FromResult(0));
  std::vector<int> results;
  Task<void> collecting = Collect(std::move(list), &results);
  RunFrames(3);
  ASSERT_TRUE(collecting.done());
  EXPECT_EQ(results, (std::vector<int>{30, 10, 0}));
}

TEST_F(WhenAllTest, FinishedOrEmptyInputsCompleteAtOnce) {
  std::vector<Task<int>> empty;
  // Starts with one element so that an empty vector afterwards proves the join's empty result was
  // assigned.
  std::vector<int> results{1};
  EXPECT_TRUE(Collect(std::move(empty), &results).done());
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(WhenAll(Task<int>::FromResult(1), Task<>::Completed()).done());
}

TEST_F(WhenAllTest, FirstFailureInArgumentOrderAfterAllHaveFinished) {
  std::vector<Task<void>> list;
  list.push_back(FailAfter(2, "second to fail"));
  list.push_back(FailAfter(1, "first to fail"));
  Task<int> slowest = ValueAfter(4, 4, &log);
  // The inner join is over in frame 2, but the outer one waits for the value in frame 4 before
  // passing the error on. The error reported is that of the first argument, although the second
  // argument failed a frame earlier.
  JoinThenLog(WhenAll(WhenAll(std::move(list)), slowest), &log);
  RunFrames(3);
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(log, (Log{"value 4", "second to fail"}));
  EXPECT_EQ(errors, Log{});  // every failure counts as received
}

TEST_F(WhenAllTest, CancelledInputCancelsTheJoin) {
  TaskCompletionSource<int> source;
  JoinThenLog(WhenAll(source.task(), ValueAfter(1, 1, &log)), &log);
  Frame();
  // The other input finished in frame 1, so this call completes the join and resumes the awaiter
  // without another frame.
  source.SetCanceled();
  EXPECT_EQ(log, (Log{"value 1", "cancelled"}));
}

}  // namespace
}  // namespace engine::testing_tasks
