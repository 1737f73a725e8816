#pragma once
// A real scene and frame loop with the scheduler plugged in, a log the coroutines write to, and
// the error sink captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"

namespace engine::testing_tasks {

using Log = std::vector<std::string>;

/// Counts live instances, to see coroutine locals released.
struct Probe {
  explicit Probe(int* live) : live(live) { ++*live; }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  ~Probe() { --*live; }
  int* live;
};

/// A component that owns tasks and routines and logs its hooks.
class Holder : public Component {
 public:
  explicit Holder(Log* log = nullptr) : log_(log) {}
  void Update() override {
    if (log_) log_->push_back("update");
  }
  void LateUpdate() override {
    if (log_) log_->push_back("late");
  }

 private:
  Log* log_;
};

class TaskFixture : public testing::Test {
 protected:
  TaskFixture() {
    Scheduler::SetCurrent(&tasks);
    Scheduler::SetErrorSink([this](const std::string& message) { errors.push_back(message); });
  }
  ~TaskFixture() override { Scheduler::SetErrorSink({}); }

  void Frame(float dt = 1.0f / 60) { loop.Frame(dt); }
  void RunFrames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  long long frame() const { return scene.time().frameCount; }
  Holder& MakeHolder(const char* name = "holder") {
    return scene.CreateObject(name).AddComponent<Holder>(&log);
  }

  Log log;
  Log errors;
  Scene scene;
  Scheduler tasks{scene.time()};
  FrameLoop loop{scene, {.tasks = &tasks}};
};

}  // namespace engine::testing_tasks
