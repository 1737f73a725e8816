#pragma once
// A timeline of tweens and callbacks placed at times; it plays them as one tween.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  /// Places `tween` (its delay first) at `at`; false when it cannot be taken: already started,
  /// already placed, killed, or this very sequence or one holding it.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds) { duration_ += std::max(seconds, 0.0); }
  /// Shifts everything placed so far later by `seconds`.
  void PrependInterval(double seconds);
  /// Where the last tween was placed, for joining another to it.
  double lastInsertAt() const { return lastInsertAt_; }

  bool Alive() const override;
  bool BoundTo(const Object& object) const override;
  bool BoundToAny(const std::unordered_set<const LifeToken*>& tokens) const override;

 protected:
  void Render(double from, double to, bool forward, bool fire, bool includeFrom) override;
  void RewindForRestart() override;
  void WindToEndForRestart() override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    double end() const { return tween ? at + tween->totalDuration() : at; }
  };
  void Place(Item item);
  bool Holds(const TweenCore& tween) const;

  std::vector<Item> items_;  // by time; equal times in the order they were placed
  double lastInsertAt_ = 0;
};

}  // namespace engine::detail
