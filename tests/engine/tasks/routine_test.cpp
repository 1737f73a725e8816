/*
 * Checks coroutine routines: what they can wait for, how they stop and where their errors go.
 * StartRoutine runs a routine at once up to its first co_yield, and later frames resume it when
 * its wait is over. Log lines carry the frame count, so the expected lists fix the frame of each
 * resumption as well as the order. Probe objects inside the coroutines show through the live count
 * when their frames are destroyed.
 */
#include "engine/tasks/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/task_fixture.h"

namespace engine::testing_tasks {
namespace {

using RoutineTest = TaskFixture;

std::string At(const Scene* scene, const char* what) {
  return std::string(what) + " " + std::to_string(scene->time().frameCount);
}

Routine Nested(const Scene* scene, Log* log) {
  co_yield nullptr;
  log->push_back(At(scene, "nested"));
}

Routine EveryInstruction(const Scene* scene, Log* log, Task<void> loading) {
  log->push_back(At(scene, "start"));
  co_yield nullptr;
  log->push_back(At(scene, "frame"));
  co_yield Delay(0.05);
  log->push_back(At(scene, "seconds"));
  co_yield EndOfFrame();
  log->push_back(At(scene, "end of frame"));
  co_yield Nested(scene, log);
  log->push_back(At(scene, "after nested"));
  co_yield loading;
  log->push_back(At(scene, "after task"));
}

TEST_F(RoutineTest, YieldsEveryKindOfWait) {
  Holder& holder = scene.CreateObject("quiet").AddComponent<Holder>();
  TaskCompletionSource<void> load;
  Routine routine = EveryInstruction(&scene, &log, load.task());
  EXPECT_TRUE(log.empty());  // nothing runs before it is started
  RoutineHandle handle = StartRoutine(holder, std::move(routine));
  EXPECT_EQ(log, (Log{"start 0"}));
  // Frame 1 ends the plain yield and frame 4 the delay, whose end-of-frame wait finishes within
  // that same frame. The nested routine takes one more frame, and its yielder goes on in frame 5
  // as well.
  RunFrames(6);
  // SetResult resumes the routine before returning, so its last line carries frame 6 without
  // another frame being run.
  load.SetResult();
  EXPECT_EQ(log, (Log{"start 0", "frame 1", "seconds 4", "end of frame 4", "nested 5", "after nested 5",
                      "after task 6"}));
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

Routine Rising(int* live, const Scene* scene, Log* log) {
  Probe probe(live);
  // The loop has no exit, so this routine ends only by being stopped, which makes the live count a
  // test of cleanup.
  for (;;) {
    log->push_back(At(scene, "rise"));
    co_yield EndOfFrame();
  }
}

Routine Wrapper(int* live, const Scene* scene, Log* log) {
  Probe probe(live);
  co_yield Rising(live, scene, log);
}

TEST_F(RoutineTest, StopsWithItsOwnerNestedRoutinesIncluded) {
  Holder& holder = scene.CreateObject("coin").AddComponent<Holder>();
  int live = 0;
  StartRoutine(holder, Wrapper(&live, &scene, &log));
  // One probe is in the wrapper and one in the nested routine, which started along with it.
  EXPECT_EQ(live, 2);
  RunFrames(2);
  scene.Destroy(holder.gameObject());
  Frame();  // its end-of-frame step still runs: the object goes after it
  RunFrames(3);
  EXPECT_EQ(log, (Log{"rise 0", "rise 1", "rise 2", "rise 3"}));
  EXPECT_EQ(live, 0);
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

TEST_F(RoutineTest, StoppedExplicitly) {
  Holder& holder = MakeHolder();
  int live = 0;
  RoutineHandle first = StartRoutine(holder, Wrapper(&live, &scene, &log));
  RoutineHandle second = StartRoutine(holder, Rising(&live, &scene, &log));
  EXPECT_TRUE(first.running());
  StopRoutine(first);
  EXPECT_FALSE(first.running());
  // Three were live: two from the first routine and one from the second.
  EXPECT_EQ(live, 1);  // the wrapper and its nested routine are gone at once
  StopRoutines(holder);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(second.running());
  Frame();
  // The two rises come from the starts; the frame adds the holder's own hooks and no further rise.
  EXPECT_EQ(log, (Log{"rise 0", "rise 0", "update", "late"}));
}

Routine StopsItself(Holder* self, Log* log) {
  log->push_back("before stop");
  // This runs while the coroutine itself is executing, so its frame cannot be torn down here; the
  // stop takes effect at the co_yield.
  StopRoutines(*self);
  log->push_back("runs on to its wait");
  co_yield nullptr;
  log->push_back("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  Holder& holder = scene.CreateObject("quiet").AddComponent<Holder>();
  RoutineHandle handle = StartRoutine(holder, StopsItself(&holder, &log));
  EXPECT_FALSE(handle.running());
  RunFrames(2);
  EXPECT_EQ(log, (Log{"before stop", "runs on to its wait"}));
  EXPECT_EQ(tasks.pendingCount(), 0u);
}

Routine NotStarted(Log* log) {
  log->push_back("ran");
  // The co_return is what makes this function a coroutine; calling it creates a Routine without
  // running the body.
  co_return;
}

TEST_F(RoutineTest, RoutineNeverStartedIsDroppedWithoutRunning) {
  { Routine r = NotStarted(&log); }
  Routine moved = NotStarted(&log);
  moved = NotStarted(&log);  // the replaced one is dropped too
  EXPECT_TRUE(log.empty());
}

Routine Throws(const char* what) {
  co_yield nullptr;
  throw std::runtime_error(what);
}

Routine CatchesNested(Log* log) {
  try {
    // An error in the nested routine is rethrown at this co_yield, where an ordinary catch can
    // take it.
    co_yield Throws("nested failure");
  } catch (const std::runtime_error& e) {
    log->push_back(e.what());
  }
}

Task<void> FailingTask() {
  co_await NextFrame();
  throw std::runtime_error("task failure");
}

Routine YieldsFailingTask() { co_yield FailingTask(); }

TEST_F(RoutineTest, ErrorsGoToTheYielderOrElseToTheErrorSink) {
  Holder& holder = MakeHolder();
  StartRoutine(holder, CatchesNested(&log));
  StartRoutine(holder, Throws("escaped"));
  StartRoutine(holder, YieldsFailingTask());
  RunFrames(2);
  // The routines resume between Update and LateUpdate, so the caught failure is logged there in
  // the first frame.
  EXPECT_EQ(log, (Log{"update", "nested failure", "late", "update", "late"}));
  // Uncaught errors, whether thrown by the routine or by a task it waits for, reach the sink with
  // the same prefix.
  EXPECT_EQ(errors, (Log{"Unhandled routine error: escaped", "Unhandled routine error: task failure"}));
}

}  // namespace
}  // namespace engine::testing_tasks
