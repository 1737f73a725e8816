#pragma once
// The timeline every tween shares, single tweens and sequences alike: delay, loops, easing,
// callbacks and the lifetimes it is bound to. Game code holds the handles of tween.h instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

/// How a tween with several loops starts the next one: from its start again, or played back.
enum class LoopType { Restart, Yoyo };
/// Per frame with frame time (the default), or with the time of the physics steps that ran.
enum class UpdateType { Normal, Fixed };

namespace detail {

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // --- Settings, read when they matter -------------------------------------------------------
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  bool relative = false;
  bool paused = false;
  bool held = false;  // out of play until the manager resumes it, whatever the handle is told
  UpdateType updateType = UpdateType::Normal;
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;
  std::function<void()> onUpdate;

  /// The tween dies, silently, when `object` does.
  void BindLifetime(const Object& object);
  /// Every bound object is still alive (a sequence asks its tweens too).
  virtual bool Alive() const;
  /// Bound to `object`, itself or through a tween it holds.
  virtual bool BoundTo(const Object& object) const;
  /// Bound to an object whose life token is in `tokens`, itself or through a tween it holds.
  virtual bool BoundToAny(const std::unordered_set<const LifeToken*>& tokens) const;

  double duration() const { return duration_; }
  /// All loops; infinite for an endless tween.
  double totalDuration() const;
  /// Time played, all loops, delay excluded.
  double elapsed() const { return started_ ? double(loop_) * duration_ + within_ : 0.0; }
  /// Time played in the current loop.
  double withinLoop() const { return started_ ? within_ : 0.0; }
  int64_t completedLoops() const { return loop_ + (complete_ ? 1 : 0); }
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool killed() const { return root().killed_; }
  /// The top-level tween has ended: complete, killed, or something it is bound to died.
  bool over() const;
  bool nested() const { return parent_ != nullptr; }

  // --- Driving a top-level tween -------------------------------------------------------------
  /// Plays `dt` seconds: delay first, then the loops; fires the callbacks; completes.
  void Tick(float dt);
  /// Stops for good; with `complete`, first plays to the end (the end of the current loop of an
  /// endless tween) with its callbacks.
  void Kill(bool complete);

  // --- Driving a tween inside a sequence -----------------------------------------------------
  /// Called by the sequence that takes this tween in.
  void AttachTo(TweenCore& parent);
  /// Moves to `t` in [0, totalDuration()], forward or back, rendering every loop crossed.
  void GotoNested(double t, bool fire);

 protected:
  /// Right before the first frame is rendered: start values are taken here.
  virtual void Startup() {}
  /// One stretch of one loop in the tween's own time [0, duration], already turned round for
  /// the backward half of a yoyo. `forward` gives the direction where from == to. Callbacks
  /// exactly at `from` belong to the stretch only when `includeFrom`.
  virtual void Render(double from, double to, bool forward, bool fire, bool includeFrom) = 0;
  /// A loop restarts: put what the loop changed back to its start, without callbacks.
  virtual void RewindForRestart() {}
  /// The mirror of RewindForRestart when a nested tween is wound back across loops.
  virtual void WindToEndForRestart() {}

  /// The top-level tween was killed or something it is bound to died: stop what is under way.
  bool Aborted() const;
  /// Calls `fn` when firing; true when it ran.
  static bool Fire(const std::function<void()>& fn, bool fire);

  double duration_ = 0;

 private:
  const TweenCore& root() const;
  void Forward(double delta, bool fire);
  void Backward(double delta, bool fire);
  void Pass(double from, double to, bool movingForward, bool fire);
  void Finish();

  std::vector<std::weak_ptr<LifeToken>> lifetimes_;
  TweenCore* parent_ = nullptr;
  double delayElapsed_ = 0;
  int64_t loop_ = 0;
  double within_ = 0;  // time inside the current loop, before any yoyo turn
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool fresh_ = false;    // the current loop has rendered nothing yet
  bool running_ = false;  // inside Tick or Finish
  bool completeRequested_ = false;
};

/// A tween of one value: the loop time becomes a progress in [0, 1], eased, then applied.
class LeafCore : public TweenCore {
 protected:
  void Render(double from, double to, bool forward, bool fire, bool includeFrom) override;
  /// Progress of the loop in [0, 1]; eases and applies by default.
  virtual void ApplyAt(float progress) { Apply(EaseValue(ease, progress)); }
  virtual void Apply(float eased) = 0;
};

}  // namespace detail
}  // namespace engine
