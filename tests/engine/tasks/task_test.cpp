/*
 * Checks how a task's result, error or cancellation travels from one coroutine to the next, and
 * what becomes of a task that is dropped or whose owner dies. Small coroutines are chained by
 * passing one task into another, and frames are run to release their waits. The order of log
 * entries shows when each body ran, the error sink shows which failures nobody received, and a
 * counter of live locals shows when a coroutine's frame was released.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/task_fixture.h"

namespace engine::testing_tasks {
namespace {

using TaskTest = TaskFixture;

Task<int> Steps(Log* log) {
  log->push_back("a");
  co_await NextFrame();
  log->push_back("b");
  co_return 7;
}

Task<int> Doubled(Task<int> inner, Log* log) {
  log->push_back("before");
  int value = co_await std::move(inner);
  log->push_back("after");
  co_return value * 2;
}

Task<int> FailsLater(const char* what) {
  co_await NextFrame();
  throw std::runtime_error(what);
}

// The co_return is never reached but makes this a coroutine, so the exception is stored in the
// task instead of flying out of the call.
Task<void> FailsAtOnce() {
  throw std::runtime_error("at once");
  co_return;
}

// Returns the error text as a normal result, so the test can tell that the exception arrived at
// the await.
Task<std::string> Catches(Task<int> inner) {
  std::string outcome = "no error";
  try {
    co_await std::move(inner);
  } catch (const std::runtime_error& e) {
    outcome = e.what();
  }
  co_return outcome;
}

TEST_F(TaskTest, RunsSynchronouslyToItsFirstWaitAndResultsTravelToTheAwaiter) {
  Task<int> outer = Doubled(Steps(&log), &log);  // the argument runs first, up to its wait
  EXPECT_EQ(log, (Log{"a", "before"}));
  EXPECT_FALSE(outer.done());
  Frame();
  EXPECT_EQ(log, (Log{"a", "before", "b", "after"}));
  ASSERT_EQ(outer.status(), TaskStatus::Succeeded);
  EXPECT_EQ(outer.result(), 14);
}

TEST_F(TaskTest, FinishedTaskAwaitedCompletesAtOnce) {
  Task<int> fromResult = Doubled(Task<int>::FromResult(21), &log);
  EXPECT_EQ(fromResult.result(), 42);

  TaskCompletionSource<int> source;
  source.SetResult(5);
  EXPECT_EQ(Doubled(source.task(), &log).result(), 10);
  // Nothing was put on the scheduler, so awaiting a finished task costs no frame.
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

// Works through a pointer so that the task stays with the test and several coroutines can be given
// the same one.
Task<int> SumTwice(Task<int>* task) {
  int first = co_await *task;  // an lvalue keeps its result for the next await
  int second = co_await *task;
  co_return first + second;
}

TEST_F(TaskTest, LvalueTaskCanBeAwaitedAgain) {
  Task<int> steps = Steps(&log);
  Task<int> sum = SumTwice(&steps);
  // One frame is enough: the first await gets 7 when the task finishes, and the second finds it
  // done and gets 7 again without waiting.
  Frame();
  EXPECT_EQ(sum.result(), 14);
}

TEST_F(TaskTest, ExceptionReachesTheAwaiterAndIsNotLogged) {
  Task<std::string> caught = Catches(FailsLater("boom"));
  Frame();
  EXPECT_EQ(caught.result(), "boom");
  EXPECT_TRUE(errors.empty());

  Task<int> failed = FailsLater("held");
  Frame();
  EXPECT_EQ(failed.status(), TaskStatus::Failed);
  // Reading the result of a failed task rethrows the stored exception.
  EXPECT_THROW(failed.result(), std::runtime_error);
}

TEST_F(TaskTest, FailureNobodyAwaitsGoesToTheErrorSink) {
  FailsAtOnce();  // dropped: fails before its first wait
  EXPECT_EQ(errors, (Log{"Unhandled task error: at once"}));

  FailsLater("later");  // dropped while running
  // Still only the earlier error: this task runs on without a handle and does not throw until the
  // next frame.
  EXPECT_EQ(errors.size(), 1u);
  Frame();
  EXPECT_EQ(errors, (Log{"Unhandled task error: at once", "Unhandled task error: later"}));

  // Kept in a handle: reported when the handle goes without anyone looking.
  std::optional<Task<int>> kept = FailsLater("kept");
  Frame();
  EXPECT_EQ(errors.size(), 2u);
  kept.reset();
  EXPECT_EQ(errors.back(), "Unhandled task error: kept");
}

TEST_F(TaskTest, AwaitingOneTaskFromTwoCoroutinesAtOnceFails) {
  Task<int> shared = Steps(&log);
  Task<int> first = SumTwice(&shared);
  Task<int> second = SumTwice(&shared);
  // The second await is refused on the spot and the error ends up in the second task. The first
  // coroutine keeps its place as awaiter and still gets 7 + 7.
  EXPECT_EQ(second.status(), TaskStatus::Failed);
  EXPECT_THROW(second.result(), std::logic_error);
  Frame();
  EXPECT_EQ(first.result(), 14);
}

// --- Owners ------------------------------------------------------------------------------------

Task<void> Guarded(Holder* self, int* live, Log* log, double seconds = 1.0) {
  // Lives in the coroutine's frame, so the count falls when the frame is destroyed, even if the
  // body never runs on.
  Probe probe(live);
  co_await Delay(seconds);
  log->push_back(self->gameObject().name());  // would touch a dead object if resumed
}

// Has no owner itself, so it outlives the task it awaits and can report the cancellation.
Task<std::string> Watch(Task<void> inner) {
  std::string outcome = "finished";
  try {
    co_await std::move(inner);
  } catch (const TaskCancelled&) {
    outcome = "cancelled";
  }
  co_return outcome;
}

TEST_F(TaskTest, DestroyedOwnerIsNeverResumedAndItsLocalsAreReleased) {
  Holder& holder = MakeHolder();
  int live = 0;
  // The body has already run up to its delay when it is bound, which is why the count is 1
  // straight after.
  Task<std::string> watcher = Watch(Guarded(&holder, &live, &log).BindTo(holder));
  EXPECT_EQ(live, 1);
  holder.scene().Destroy(holder.gameObject());
  Frame();  // destroyed at the end of this frame
  Frame();  // dropped at the next RunDue, long before its wait is due
  EXPECT_EQ(live, 0);
  EXPECT_EQ(watcher.result(), "cancelled");
  // Goes well past the 1 s delay, about 60 frames, to show that the wait does not come back.
  RunFrames(90);
  EXPECT_EQ(log, (Log{"update", "late"}));  // only the holder's own first frame
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

// Must be started before its victim's coroutine: waits due in the same frame resume in the order
// they began.
Task<void> KillsAtOnce(Holder* victim) {
  co_await NextFrame();
  victim->scene().DestroyImmediate(victim->gameObject());
}

TEST_F(TaskTest, OwnerDestroyedEarlierInTheSamePassIsNotResumed) {
  Holder& holder = MakeHolder();
  int live = 0;
  KillsAtOnce(&holder);
  Task<void> guarded = Guarded(&holder, &live, &log, 0.0).BindTo(holder);
  Frame();  // both fall due in frame 1; the kill comes first
  EXPECT_EQ(live, 0);
  EXPECT_EQ(guarded.status(), TaskStatus::Cancelled);
  // Looks only for the object's name, which the guarded coroutine would have logged, and leaves
  // aside entries from the holder's own hooks.
  EXPECT_EQ(std::count(log.begin(), log.end(), "holder"), 0);
}

Task<int> Unowned(Log* log) {
  co_await Delay(0.1);
  log->push_back("child done");
  co_return 1;
}

// Waits on a child task rather than on the scheduler, so the dead owner has to be noticed although
// the parent has no wait of its own there.
Task<void> OwnedParent(Holder* self, int* live, Log* log) {
  Probe probe(live);
  co_await Unowned(log);
  log->push_back(self->gameObject().name());
}

TEST_F(TaskTest, DeadOwnerWaitingOnAChildIsDroppedWhileTheChildCarriesOn) {
  Holder& holder = MakeHolder();
  int live = 0;
  OwnedParent(&holder, &live, &log).BindTo(holder);
  holder.scene().Destroy(holder.gameObject());
  Frame();
  // Removes what the holder's hooks logged in its only frame.
  log.clear();
  Frame();
  EXPECT_EQ(live, 0);  // the parent's frame is gone before the child finishes
  // The child's 0.1 s is about six frames, so it is still waiting after the first two and finishes
  // within these ten.
  RunFrames(10);
  EXPECT_EQ(log, (Log{"child done"}));
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::testing_tasks
