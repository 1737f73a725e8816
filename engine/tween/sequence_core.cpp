/*
 * Plays a time-sorted list of tweens and callbacks as a single tween. Insertion fixes each item's
 * start and stretches the duration to cover it. Render then maps a step of the sequence's own time
 * onto the items, moving nested tweens with GotoNested and firing the callbacks crossed. Liveness
 * and binding checks also ask the nested tweens, so the sequence answers for its whole content.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

namespace engine::detail {

// Searches nested sequences at any depth. Insert uses it to refuse a sequence that already
// contains this one, since such a cycle would make these recursive walks endless.
bool SequenceCore::Holds(const TweenCore& tween) const {
  for (auto& item : items_) {
    if (!item.tween) continue;
    if (item.tween.get() == &tween) return true;
    if (auto* seq = dynamic_cast<const SequenceCore*>(item.tween.get()); seq && seq->Holds(tween))
      return true;
  }
  return false;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!tween || started() || tween.get() == this || tween->started() || tween->nested() || tween->killed())
    return false;
  if (auto* seq = dynamic_cast<SequenceCore*>(tween.get()); seq && seq->Holds(*this)) return false;
  at = std::max(at, 0.0);
  // The delay becomes part of the placement: at = 2 with a delay of 0.5 starts at 2.5, and a 3
  // second tween then ends at 5.5.
  double start = at + std::max(double(tween->delay), 0.0);
  tween->AttachTo(*this);
  Item item{start, tween, {}};
  duration_ = std::max(duration_, item.end());
  // Keeps the time before the delay, so a tween joined here does not inherit this one's delay.
  lastInsertAt_ = at;
  Place(std::move(item));
  return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  at = std::max(at, 0.0);
  // A callback past the current end lengthens the sequence, otherwise playback would stop before
  // reaching it.
  duration_ = std::max(duration_, at);
  Place(Item{at, nullptr, std::move(callback)});
}

void SequenceCore::PrependInterval(double seconds) {
  if (seconds <= 0) return;
  // Shifting all items by the same amount keeps them sorted.
  for (auto& item : items_) item.at += seconds;
  lastInsertAt_ += seconds;
  duration_ += seconds;
}

void SequenceCore::Place(Item item) {
  // upper_bound puts the new item behind those with the same time, which keeps placement order
  // among equals.
  auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                              [](double at, const Item& i) { return at < i.at; });
  items_.insert(pos, std::move(item));
}

// One dead nested tween makes the whole sequence dead.
bool SequenceCore::Alive() const {
  if (!TweenCore::Alive()) return false;
  for (auto& item : items_)
    if (item.tween && !item.tween->Alive()) return false;
  return true;
}

bool SequenceCore::BoundTo(const Object& object) const {
  if (TweenCore::BoundTo(object)) return true;
  for (auto& item : items_)
    if (item.tween && item.tween->BoundTo(object)) return true;
  return false;
}

bool SequenceCore::BoundToAny(const std::unordered_set<const LifeToken*>& tokens) const {
  if (TweenCore::BoundToAny(tokens)) return true;
  for (auto& item : items_)
    if (item.tween && item.tween->BoundToAny(tokens)) return true;
  return false;
}

void SequenceCore::Render(double fromLoop, double toLoop, bool forward, bool fire, bool includeFrom) {
  const double d = duration_;
  auto eased = [&](double t) {
    if (ease == Ease::Linear || d <= 0) return t;  // no float round trip for the usual case
    return std::clamp(d * double(EaseValue(ease, float(t / d))), 0.0, d);
  };
  const double a = eased(fromLoop), b = eased(toLoop);
  // When both positions coincide, the caller's direction decides.
  const bool ahead = b > a || (b == a && forward);
  // Forward, items in time order so the later of two tweens of one value wins; backward, the
  // reverse. A tween is brought to its end or start even when the step jumps right over it.
  auto visit = [&](Item& item) {
    if (!item.tween) {
      // The range leaves out where the step starts and includes where it ends. Steps 1 to 2 and 2
      // to 3 thus fire a callback at 2 once; includeFrom adds the starting point when asked.
      bool crossed = ahead ? (item.at > a && item.at <= b) : (item.at >= b && item.at < a);
      if (crossed || (includeFrom && item.at == a)) return !(Fire(item.callback, fire) && Aborted());
      return true;
    }
    double lo = ahead ? a : b, hi = ahead ? b : a;
    if (item.end() < lo || item.at > hi) return true;
    // Clamped to the tween's own length: for one at 2 lasting 1, a step from 1 to 5 asks for 3 and
    // gets 1, its end.
    item.tween->GotoNested(std::clamp(b - item.at, 0.0, item.tween->totalDuration()), fire);
    // A nested tween may have run callbacks that abort this sequence, so the walk stops before
    // touching further items.
    return !Aborted();
  };
  if (ahead) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (!visit(items_[i])) return;
  } else {
    for (size_t i = items_.size(); i-- > 0;)
      if (!visit(items_[i])) return;
  }
}

void SequenceCore::RewindForRestart() {
  // Runs from last to first so that, where several tweens drive one value, the earliest has the
  // final say and leaves its start value. Tweens that never started are skipped.
  for (size_t i = items_.size(); i-- > 0;) {
    auto& t = items_[i].tween;
    if (t && t->started()) t->GotoNested(0, false);
  }
}

void SequenceCore::WindToEndForRestart() {
  // Time order here, so the latest tween of a shared value leaves its end value.
  for (auto& item : items_)
    if (item.tween && item.tween->started()) item.tween->GotoNested(item.tween->totalDuration(), false);
}

}  // namespace engine::detail
