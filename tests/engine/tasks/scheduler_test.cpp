/*
 * Runs coroutine waits through real frames and checks in which frame, and in what order, the
 * scheduler resumes them. A coroutine here starts inside the call that creates it and registers
 * its first wait at once, so call order is registration order. Advancing a frame then resumes what
 * is due, and the shared log records it. Tests that build their own scheduler make it current
 * first, because the free wait functions such as Delay depend on the current one.
 */
#include "engine/tasks/scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tasks/task.h"
#include "engine/tasks/task_fixture.h"

namespace engine::testing_tasks {
namespace {

using SchedulerTest = TaskFixture;

// The wait and the tag are taken by value so that they live in the coroutine's frame; the caller's
// temporaries are gone by the time it resumes. The log is only pointed to and must outlive the
// wait.
template <class Wait>
Task<void> After(Wait wait, std::string tag, Log* log) {
  co_await wait;
  log->push_back(tag);
}

Task<long long> FrameAfterDelay(double seconds, const Scene* scene) {
  co_await Delay(seconds);
  co_return scene->time().frameCount;
}

// One frame is about 0.0167 s, so the 0.015 s and 0.005 s delays both fall due in frame 1 and the
// 0.03 s one in frame 2. The longer delay still resumes before the shorter because it began first.
TEST_F(SchedulerTest, WaitsDueInTheSameFrameResumeInTheOrderTheyBegan) {
  After(Delay(0.03), "late delay", &log);
  After(Delay(0.015), "long delay", &log);
  After(NextFrame(), "next frame", &log);
  After(Delay(0.005), "short delay", &log);
  tasks.Post([this] { log.push_back("posted"); });
  Frame();
  EXPECT_EQ(log, (Log{"long delay", "next frame", "short delay", "posted"}));
  log.clear();
  Frame();
  EXPECT_EQ(log, (Log{"late delay"}));
}

TEST_F(SchedulerTest, DelayCountsGameTimeAcrossFrames) {
  struct Case {
    float dt;
    double seconds;
    long long resumeFrame;
  };
  // The expected frame is the first whose summed time reaches the delay: at 0.1 s a frame, 0.25 s
  // is passed in frame 3. A zero delay still costs one frame.
  const Case cases[] = {
      {1.0f / 60, 0.5, 30}, {1.0f / 60, 1.5, 90}, {1.0f / 60, 0.001, 1},
      {0.02f, 0.1, 5},      {0.02f, 0.0, 1},      {0.1f, 0.25, 3},
  };
  for (const Case& c : cases) {
    Scene s;
    Scheduler scheduler(s.time());
    FrameLoop frames(s, {.tasks = &scheduler});
    Scheduler::SetCurrent(&scheduler);
    frames.Frame(c.dt);  // begin mid-run, between frames
    const long long begun = s.time().frameCount;
    Task<long long> waited = FrameAfterDelay(c.seconds, &s);
    // The cap of 200, well above the longest case of 90 frames, turns a delay that never ends into
    // a failure instead of a hang.
    for (int i = 0; i < 200 && !waited.done(); ++i) frames.Frame(c.dt);
    ASSERT_TRUE(waited.done()) << c.seconds;
    EXPECT_EQ(waited.result() - begun, c.resumeFrame) << "dt " << c.dt << ", " << c.seconds << " s";
  }
}

TEST_F(SchedulerTest, DelayIgnoresFramesWhenGameTimeStands) {
  Task<long long> waited = FrameAfterDelay(0.1, &scene);
  RunFrames(100, 0.0f);  // game paused: frames run, no game time passes
  EXPECT_FALSE(waited.done());
  RunFrames(6, 0.02f);
  // The 0.1 s are used up by the fifth 0.02 s frame, so the coroutine records 100 + 5 although a
  // sixth frame runs.
  EXPECT_EQ(waited.result(), 105);
}

Task<void> CountFrames(int n, Scheduler::FrameWait wait, const Scene* scene, Log* log) {
  for (int i = 0; i < n; ++i) {
    co_await wait;
    log->push_back(std::to_string(scene->time().frameCount));
  }
}

TEST_F(SchedulerTest, FrameWaitsResumeOnceInTheirFrame) {
  CountFrames(3, NextFrame(), &scene, &log);
  RunFrames(5);
  EXPECT_EQ(log, (Log{"1", "2", "3"}));  // a wait begun while RunDue runs is left for the next frame
  log.clear();
  // The count starts afresh at each await of the same wait object: begun after frame 5, it resumes
  // in frame 8 and then in frame 11.
  CountFrames(2, Frames(3), &scene, &log);
  CountFrames(1, Frames(0), &scene, &log);  // at least one frame
  RunFrames(6);
  EXPECT_EQ(log, (Log{"6", "8", "11"}));
}

Task<void> AtEndOfFrames(int n, const Scene* scene, Log* log) {
  for (int i = 0; i < n; ++i) {
    co_await EndOfFrame();
    log->push_back("end " + std::to_string(scene->time().frameCount));
  }
}

TEST_F(SchedulerTest, EndOfFrameResumesAfterLateUpdateOncePerFrame) {
  MakeHolder();
  AtEndOfFrames(3, &scene, &log);
  // The fourth frame shows that nothing is left waiting once the three rounds are over.
  RunFrames(4);
  EXPECT_EQ(log, (Log{"update", "late", "end 1", "update", "late", "end 2", "update", "late", "end 3",
                      "update", "late"}));
}

TEST_F(SchedulerTest, PostRunsAtTheNextRunDueAndSurvivesAThrowingCallback) {
  tasks.Post([this] {
    log.push_back("first");
    tasks.Post([this] { log.push_back("posted while running"); });
  });
  tasks.Post([] { throw std::runtime_error("bad callback"); });
  tasks.Post([this] { log.push_back("third"); });
  Frame();
  EXPECT_EQ(log, (Log{"first", "third"}));
  EXPECT_EQ(errors, (Log{"Unhandled error in a posted callback: bad callback"}));
  Frame();
  EXPECT_EQ(log, (Log{"first", "third", "posted while running"}));
}

// Awaits a child that waits on the scheduler, so the probe shows whether the whole chain of frames
// is released, not just the innermost one.
Task<void> Outer(int* live, Log* log) {
  Probe probe(live);
  co_await After(Delay(10.0), "never", log);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesWaitingFramesWithoutResumingThem) {
  int live = 0;
  Task<void> outer;
  {
    Scheduler local(scene.time());
    Scheduler::SetCurrent(&local);
    outer = Outer(&live, &log);
    local.Post([this] { log.push_back("posted"); });
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(Scheduler::Current(), nullptr);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(outer.status(), TaskStatus::Cancelled);
  EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, WaitsNeedAScheduler) {
  Scheduler::SetCurrent(nullptr);
  // The throw comes from making the wait, before any coroutine is involved.
  EXPECT_THROW(Delay(1.0), std::logic_error);
  Task<void> t = After(tasks.NextFrame(), "explicit", &log);  // a named scheduler needs no current one
  Frame();
  EXPECT_EQ(log, (Log{"explicit"}));
}

}  // namespace
}  // namespace engine::testing_tasks
