#include "engine/tasks/scheduler.h"

#include <limits>
#include <stdexcept>

#include "engine/core/context.h"
#include "engine/tasks/routine.h"

namespace engine {
namespace {

// The current runtime's scheduler: a context gives back its own when it is current again.
struct CurrentScheduler {
  Scheduler* scheduler = nullptr;
};
Scheduler*& CurrentSlot() { return Context::Current().Own<CurrentScheduler>().scheduler; }

// Game time adds up float frame times; without a little slack a wait of exactly n frames
// (0.1 s at 0.02 s) would come a frame late through rounding.
constexpr double kTimeSlack = 1e-5;

bool ParkedAs(const detail::CoroState& state, unsigned seq) {
  return state.frame && state.parked && state.parkSeq == seq;
}

Scheduler& CurrentOrThrow() {
  Scheduler* current = Scheduler::Current();
  if (!current) throw std::logic_error("no current Scheduler: call Scheduler::SetCurrent first");
  return *current;
}

}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time), endedFrame_(time.frameCount), endedClock_(time.time) {}

Scheduler::~Scheduler() {
  if (Context::Any() && CurrentSlot() == this) CurrentSlot() = nullptr;
  // Destroying frames runs their locals' destructors, which may drop or start more work here;
  // keep going until nothing is left so no frame outlives the scheduler unreleased.
  while (!due_.empty() || !endOfFrame_.empty() || !tracked_.empty()) {
    std::vector<Wait> waits = std::move(due_);
    due_.clear();
    for (auto& w : endOfFrame_) waits.push_back(std::move(w));
    endOfFrame_.clear();
    std::vector<std::weak_ptr<detail::CoroState>> tracked = std::move(tracked_);
    tracked_.clear();
    for (auto& w : waits)
      if (auto state = w.state.lock(); state && ParkedAs(*state, w.seq)) detail::Cancel(state, false);
    waits.clear();
    for (auto& t : tracked)
      if (auto state = t.lock(); state && state->parked) detail::Cancel(state, false);
  }
}

Scheduler* Scheduler::Current() { return Context::Any() ? CurrentSlot() : nullptr; }
void Scheduler::SetCurrent(Scheduler* scheduler) { CurrentSlot() = scheduler; }

double Scheduler::Now() const {
  // After the end-of-frame pass the scene's clock may already have moved on to the next frame's
  // start; the frame's own end is what a wait begun now counts from.
  if (time_.frameCount == endedFrame_) return endedClock_;
  return time_.time + time_.deltaTime;
}

void Scheduler::AddDue(const std::shared_ptr<detail::CoroState>& state, long long frames, double seconds) {
  Wait wait;
  wait.frame = time_.frameCount + frames;
  wait.time = Now() + seconds;
  wait.state = state;
  wait.seq = state->parkSeq + 1;
  due_.push_back(std::move(wait));
  detail::Park(*state);
}

void Scheduler::AddEndOfFrame(const std::shared_ptr<detail::CoroState>& state) {
  Wait wait;
  wait.state = state;
  wait.seq = state->parkSeq + 1;
  endOfFrame_.push_back(std::move(wait));
  detail::Park(*state);
}

void Scheduler::Post(std::function<void()> fn) {
  if (!fn) return;
  Wait wait;
  wait.time = -std::numeric_limits<double>::infinity();
  wait.fn = std::move(fn);
  due_.push_back(std::move(wait));
}

void Scheduler::Track(const std::shared_ptr<detail::CoroState>& state) { tracked_.push_back(state); }

void Scheduler::Run(Wait& wait) {
  if (!wait.fn) {
    detail::Wake(wait.state.lock(), wait.seq);
    return;
  }
  try {
    wait.fn();
  } catch (const std::exception& e) {
    ReportTaskError(std::string("Unhandled error in a posted callback: ") + e.what());
  } catch (...) {
    ReportTaskError("Unhandled error in a posted callback: unknown error");
  }
}

void Scheduler::SweepDeadOwners() {
  for (size_t i = 0; i < tracked_.size(); ++i) {
    std::shared_ptr<detail::CoroState> state = tracked_[i].lock();
    if (state && state->frame && state->parked && !state->alive()) detail::Cancel(state, true);
  }
  std::erase_if(tracked_, [](const std::weak_ptr<detail::CoroState>& w) {
    auto state = w.lock();
    return !state || !state->frame;
  });
}

void Scheduler::RunDue() {
  if (runningDue_) return;  // called from inside a resumed task: the outer pass carries on
  runningDue_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{runningDue_};

  SweepDeadOwners();
  const long long frame = time_.frameCount;
  const double now = Now() + kTimeSlack;
  const size_t count = due_.size();  // what resumed work adds waits for a later pass
  for (size_t i = 0; i < count; ++i) {
    if (due_[i].frame > frame || due_[i].time > now) {
      // Not due; forget it if its frame has left the wait (cancelled meanwhile).
      if (!due_[i].fn) {
        auto state = due_[i].state.lock();
        if (!state || !ParkedAs(*state, due_[i].seq)) due_[i].taken = true;
      }
      continue;
    }
    Wait wait = std::move(due_[i]);
    due_[i].taken = true;
    Run(wait);  // may append to due_; nothing above refers into it any more
  }
  std::erase_if(due_, [](const Wait& w) { return w.taken; });
}

void Scheduler::RunEndOfFrame() {
  endedFrame_ = time_.frameCount;
  endedClock_ = time_.time + time_.deltaTime;
  std::vector<Wait> waits = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& w : waits) Run(w);
}

// --- Routines ----------------------------------------------------------------------------------

RoutineHandle Scheduler::StartRoutine(const Object& owner, Routine routine) {
  std::shared_ptr<detail::CoroState> state = std::move(routine.state_);
  RoutineHandle handle;
  if (!state || !state->frame || state->started) return handle;
  handle.state_ = state;
  state->owned = true;
  state->owner = owner.lifeToken();
  if (!state->alive()) {
    detail::Cancel(state, false);  // never started, so never touches its dead owner
    return handle;
  }
  state->started = true;
  Track(state);
  state->frame.resume();
  return handle;
}

void Scheduler::StopRoutine(const RoutineHandle& handle) {
  if (auto state = handle.state_.lock()) detail::Cancel(state, true);
}

void Scheduler::StopRoutines(const Object& owner) {
  std::shared_ptr<LifeToken> token = owner.lifeToken().lock();
  if (!token) return;
  for (size_t i = 0; i < tracked_.size(); ++i) {
    std::shared_ptr<detail::CoroState> state = tracked_[i].lock();
    if (state && state->routine && state->owner.lock() == token) detail::Cancel(state, true);
  }
}

// --- Waits on the current scheduler -------------------------------------------------------------

Scheduler::DelayWait Delay(double seconds) { return CurrentOrThrow().Delay(seconds); }
Scheduler::FrameWait NextFrame() { return CurrentOrThrow().NextFrame(); }
Scheduler::FrameWait Frames(int frames) { return CurrentOrThrow().Frames(frames); }
Scheduler::EndOfFrameWait EndOfFrame() { return CurrentOrThrow().EndOfFrame(); }

}  // namespace engine
