#pragma once
// Handles to tweens. A handle never owns its tween: once the tween has ended (complete, killed,
// or an object it is bound to destroyed) calls on the handle do nothing and IsActive says false.
//
//   tweens.MoveY(transform(), transform().position().y + 2, 0.5f).OnComplete([this] { ... });
//   tweens.Rotate(transform(), {0, 360, 0}, 1, RotateMode::LocalAxisAdd)
//       .SetEase(Ease::Linear).SetLoops(-1);
//
// Settings apply from the next frame the tween plays; set loops, delay and relative before it
// starts, and before it is put in a sequence. Inside a sequence a tween is played by the
// sequence: pause, play and kill the sequence, not the tween.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace engine {

class TweenManager;
class Sequence;

/// What any handle can tell about its tween.
class TweenRef {
 public:
  TweenRef() = default;

  /// Still playing or waiting: not complete, not killed, its objects alive. For a tween inside
  /// a sequence, the sequence's state.
  bool IsActive() const {
    auto c = core_.lock();
    return c && !c->over();
  }
  /// Active and not paused.
  bool IsPlaying() const {
    auto c = core_.lock();
    return c && !c->over() && !c->paused;
  }
  /// One loop, or all of them (infinite for an endless tween).
  float Duration(bool includeLoops = true) const {
    auto c = core_.lock();
    return c ? float(includeLoops ? c->totalDuration() : c->duration()) : 0.0f;
  }
  /// Time played, delay excluded: in all loops, or in the current one.
  float Elapsed(bool includeLoops = true) const {
    auto c = core_.lock();
    if (!c) return 0.0f;
    return float(includeLoops ? c->elapsed() : c->withinLoop());
  }
  int CompletedLoops() const {
    auto c = core_.lock();
    return c ? int(c->completedLoops()) : 0;
  }

 protected:
  explicit TweenRef(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  /// Null once the tween is gone. Held for the length of a call: callbacks it fires may make
  /// the manager let go of the tween.
  std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }
  /// The top-level tween, not one inside a sequence; null otherwise.
  std::shared_ptr<detail::TweenCore> own() const {
    auto c = core();
    return c && !c->nested() && !c->killed() ? c : nullptr;
  }

  std::weak_ptr<detail::TweenCore> core_;
  friend class Sequence;
  friend class TweenManager;
};

/// The chainable settings and controls, returning the handle's own type.
template <class Self>
class TweenControls : public TweenRef {
 public:
  Self& SetEase(Ease ease) {
    if (auto c = core()) c->ease = ease;
    return self();
  }
  /// `loops` plays in all, -1 forever. Ignored once the tween is in a sequence.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto c = own()) {
      c->loops = loops < 0 ? -1 : std::max(loops, 1);
      c->loopType = type;
    }
    return self();
  }
  /// A wait before the first loop only. Inside a sequence it shifts the tween's place.
  Self& SetDelay(float seconds) {
    if (auto c = core(); c && !c->started() && !c->nested()) c->delay = std::max(seconds, 0.0f);
    return self();
  }
  /// The end value is taken as a change from the start value.
  Self& SetRelative(bool relative = true) {
    if (auto c = core(); c && !c->started()) c->relative = relative;
    return self();
  }
  Self& SetUpdate(UpdateType type) {
    if (auto c = core()) c->updateType = type;
    return self();
  }
  /// Binds the tween to one more object: it dies, silently, with it. Bind the component whose
  /// members the callbacks touch.
  Self& SetLink(const Object& object) {
    if (auto c = core()) c->BindLifetime(object);
    return self();
  }
  /// When the last loop ends (or the tween is killed with `complete`).
  Self& OnComplete(std::function<void()> fn) {
    if (auto c = core()) c->onComplete = std::move(fn);
    return self();
  }
  /// When each loop ends, the last one included.
  Self& OnStepComplete(std::function<void()> fn) {
    if (auto c = core()) c->onStepComplete = std::move(fn);
    return self();
  }
  /// After each frame's new value is applied.
  Self& OnUpdate(std::function<void()> fn) {
    if (auto c = core()) c->onUpdate = std::move(fn);
    return self();
  }
  Self& Pause() {
    if (auto c = own()) c->paused = true;
    return self();
  }
  Self& Play() {
    if (auto c = own()) c->paused = false;
    return self();
  }
  /// Ends the tween. With `complete`, it first jumps to its end values and fires its
  /// callbacks (an endless one ends its current loop); without, no callback runs.
  void Kill(bool complete = false) {
    if (auto c = own()) c->Kill(complete);
  }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : TweenRef(std::move(core)) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// A handle to a tween of a transform or a value.
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;

 private:
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
  friend class TweenManager;
};

/// A handle to a sequence: tweens, waits and callbacks on one timeline, played as one tween
/// (loops, yoyo and easing apply to the whole). A tween put in a sequence stops playing on its
/// own; one that cannot be taken (already started, already in a sequence, ended) is left out.
/// The sequence dies, silently, as soon as any object of its tweens does.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  /// At the end of what is there so far.
  Sequence& Append(const TweenRef& tween) {
    if (auto s = sequence()) s->Insert(s->duration(), tween.core_.lock());
    return *this;
  }
  /// Alongside the tween appended or inserted last, starting with it.
  Sequence& Join(const TweenRef& tween) {
    if (auto s = sequence()) s->Insert(s->lastInsertAt(), tween.core_.lock());
    return *this;
  }
  /// At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenRef& tween) {
    if (auto s = sequence()) s->Insert(seconds, tween.core_.lock());
    return *this;
  }
  /// A wait at the end.
  Sequence& AppendInterval(float seconds) {
    if (auto s = sequence()) s->AppendInterval(seconds);
    return *this;
  }
  /// A wait at the start, pushing everything placed so far later.
  Sequence& PrependInterval(float seconds) {
    if (auto s = sequence()) s->PrependInterval(seconds);
    return *this;
  }
  /// Runs when play reaches the end of what is there so far (in either direction).
  Sequence& AppendCallback(std::function<void()> fn) {
    if (auto s = sequence()) s->InsertCallback(s->duration(), std::move(fn));
    return *this;
  }
  Sequence& InsertCallback(float seconds, std::function<void()> fn) {
    if (auto s = sequence()) s->InsertCallback(seconds, std::move(fn));
    return *this;
  }

 private:
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}
  /// Only while it can still be built: not started.
  std::shared_ptr<detail::SequenceCore> sequence() const {
    auto c = core();
    return c && !c->started() && !c->killed() ? std::static_pointer_cast<detail::SequenceCore>(c) : nullptr;
  }
  friend class TweenManager;
};

}  // namespace engine
