#include "engine/tween/tween_core.h"

#include <algorithm>
#include <limits>

namespace engine::detail {
namespace {

// Frame times summed in floats land a hair short of a loop's end; count that as the end.
constexpr double kEndTolerance = 1e-6;
// A step over more loops than this (tiny loops, a long stall) skips whole loops silently.
constexpr double kMaxLoopsPerStep = 64;

}  // namespace

void TweenCore::BindLifetime(const Object& object) {
  auto token = object.lifeToken();
  if (!token.expired()) lifetimes_.push_back(std::move(token));
}

bool TweenCore::Alive() const {
  for (auto& t : lifetimes_)
    if (t.expired()) return false;
  return true;
}

bool TweenCore::BoundTo(const Object& object) const {
  auto token = object.lifeToken();
  for (auto& t : lifetimes_)
    if (!t.owner_before(token) && !token.owner_before(t)) return true;
  return false;
}

bool TweenCore::BoundToAny(const std::unordered_set<const LifeToken*>& tokens) const {
  for (auto& t : lifetimes_)
    if (auto token = t.lock(); token && tokens.count(token.get())) return true;
  return false;
}

double TweenCore::totalDuration() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops;
}

const TweenCore& TweenCore::root() const {
  const TweenCore* r = this;
  while (r->parent_) r = r->parent_;
  return *r;
}

bool TweenCore::Aborted() const {
  const TweenCore& r = root();
  return r.killed_ || !r.Alive();
}

bool TweenCore::over() const {
  const TweenCore& r = root();
  return r.killed_ || r.complete_ || !r.Alive();
}

bool TweenCore::Fire(const std::function<void()>& fn, bool fire) {
  if (!fire || !fn) return false;
  auto copy = fn;  // the callback may replace itself through its handle
  copy();
  return true;
}

void TweenCore::Tick(float dt) {
  if (killed_ || paused || complete_) return;
  double step = dt;
  if (delayElapsed_ < delay) {
    delayElapsed_ += step;
    if (delayElapsed_ < delay) return;
    step = delayElapsed_ - delay;
  }
  running_ = true;
  Forward(step, true);
  running_ = false;
  if (completeRequested_ && !killed_) {
    completeRequested_ = false;
    Finish();
  }
  if (complete_) killed_ = true;
}

void TweenCore::Kill(bool complete) {
  if (nested() || killed_) return;
  if (complete && running_) {
    // Asked from one of its own callbacks: finish once the current step is over.
    completeRequested_ = true;
    return;
  }
  if (complete) Finish();
  killed_ = true;
}

void TweenCore::Finish() {
  if (complete_ || killed_) return;
  if (loops < 0) loops = int(std::min<int64_t>(loop_ + 1, std::numeric_limits<int>::max()));
  double rest = double(loops - loop_) * duration_ - within_;
  running_ = true;
  Forward(std::max(rest, 0.0), true);
  running_ = false;
}

void TweenCore::AttachTo(TweenCore& parent) {
  parent_ = &parent;
  if (loops < 1) loops = 1;  // an endless tween would never let the sequence go on
  delay = 0;                 // the sequence has placed it already
  paused = false;
}

void TweenCore::GotoNested(double t, bool fire) {
  if (!started_) {
    Forward(t, fire);
    return;
  }
  double now = elapsed();
  if (t > now)
    Forward(t - now, fire);
  else if (t < now)
    Backward(t - now, fire);
}

void TweenCore::Pass(double from, double to, bool movingForward, bool fire) {
  bool back = loopType == LoopType::Yoyo && loop_ % 2 == 1;
  // At the turn of a yoyo the previous pass has already covered the turning point.
  bool includeFrom = fresh_ && !(loopType == LoopType::Yoyo && loop_ > 0);
  fresh_ = false;
  const double d = duration_;
  Render(back ? d - from : from, back ? d - to : to, movingForward != back, fire, includeFrom);
}

void TweenCore::Forward(double delta, bool fire) {
  if (!started_) {
    if (Aborted()) return;  // never read a start value from a dead object
    started_ = true;
    fresh_ = true;
    Startup();
  }
  if (complete_) return;
  const double d = duration_;
  if (d <= 0) {
    // Nothing to spread over time: one pass, and done.
    Pass(0, 0, true, fire);
    if (Aborted()) return;
    if (Fire(onUpdate, fire) && Aborted()) return;
    if (Fire(onStepComplete, fire) && Aborted()) return;
    complete_ = true;
    Fire(onComplete, fire);
    return;
  }
  while (true) {
    double room = d - within_;
    if (delta + kEndTolerance < room) {
      double to = within_ + delta;
      Pass(within_, to, true, fire);
      within_ = to;
      if (Aborted()) return;
      Fire(onUpdate, fire);
      return;
    }
    Pass(within_, d, true, fire);
    within_ = d;
    delta = std::max(delta - room, 0.0);
    if (Aborted()) return;
    bool last = loops >= 0 && loop_ >= loops - 1;
    if (last) {
      if (Fire(onUpdate, fire) && Aborted()) return;
      if (Fire(onStepComplete, fire) && Aborted()) return;
      complete_ = true;
      Fire(onComplete, fire);
      return;
    }
    if (Fire(onStepComplete, fire) && Aborted()) return;
    ++loop_;
    within_ = 0;
    fresh_ = true;
    if (loopType == LoopType::Restart) RewindForRestart();
    if (delta > d * kMaxLoopsPerStep) {
      // Keep an even number so a yoyo stays on the same leg.
      int64_t skip = int64_t(delta / d) - 2;
      if (loops >= 0) skip = std::min<int64_t>(skip, loops - 1 - loop_);
      skip -= skip % 2;
      if (skip > 0) {
        loop_ += skip;
        delta -= double(skip) * d;
      }
    }
  }
}

void TweenCore::Backward(double delta, bool fire) {
  complete_ = false;
  const double d = duration_;
  while (true) {
    if (within_ + delta >= -kEndTolerance || loop_ == 0) {
      double to = std::max(within_ + delta, 0.0);
      Pass(within_, to, false, fire);
      within_ = to;
      // Silently wound back to the very start, as a restarting sequence does: the next pass
      // begins afresh and fires what sits at its start.
      if (!fire && loop_ == 0 && to == 0) fresh_ = true;
      if (Aborted()) return;
      Fire(onUpdate, fire);
      return;
    }
    Pass(within_, 0, false, fire);
    delta += within_;
    if (Aborted()) return;
    --loop_;
    within_ = d;
    if (loopType == LoopType::Restart) WindToEndForRestart();
  }
}

void LeafCore::Render(double, double to, bool forward, bool, bool) {
  if (!Alive()) return;
  double p = duration_ > 0 ? to / duration_ : (forward ? 1.0 : 0.0);
  ApplyAt(float(std::clamp(p, 0.0, 1.0)));
}

}  // namespace engine::detail
