/*
 * Creates tweens for transforms and plain values and plays them from Tick. The tween factories
 * wrap a getter and a setter in a core, bind it to an object's life and pass it to Adopt, which
 * keeps the owning pointer and returns a weak handle. Tick walks tweens_, made_ collects cores
 * created during that walk, and held_ keeps those that Hold took out of play until Resume. The
 * ticking_ flag chooses the receiving list and puts off Compact, so tweens_ neither grows nor
 * shrinks under the walk. Once a sequence takes a tween in, Tick skips it and Compact drops it
 * from tweens_.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/pose_access.h"

namespace engine {

// Starting from the scene's current fixed time keeps the first Tick from handing Fixed tweens all
// the physics time that passed before: made at 12.0 s, it counts from 12.0, not from 0.
TweenManager::TweenManager(Scene& scene) : scene_(scene), lastFixedTime_(scene.time().fixedTime) {
  scene_.SetService<TweenManager>(this);
}

TweenManager::~TweenManager() {
  // Clears the service only while it still points here, so a manager registered later keeps its
  // place.
  if (scene_.service<TweenManager>() == this) scene_.SetService<TweenManager>(nullptr);
}

void TweenManager::Tick(float dt) {
  const double fixedNow = scene_.time().fixedTime;
  // The physics time since the previous Tick: two steps of 0.02 s give 0.04, and a frame without a
  // step gives 0. Subtracting in double before narrowing keeps small steps exact enough late in a
  // long run.
  const float fixedDt = float(fixedNow - lastFixedTime_);
  lastFixedTime_ = fixedNow;

  ticking_ = true;
  // Callbacks may make tweens (they wait in made_) and kill others (skipped from then on).
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // This reference stays valid through the callbacks because the owning pointer remains in
    // tweens_ until Compact runs after the loop, even if the tween is killed meanwhile.
    detail::TweenCore& t = *tweens_[i];
    if (t.killed() || t.nested() || t.held) continue;
    // A sequence also asks its tweens here, so one dead object ends the whole sequence, without
    // callbacks.
    if (!t.Alive()) {
      t.Kill(false);
      continue;
    }
    t.Tick(t.updateType == UpdateType::Fixed ? fixedDt : dt);
  }
  ticking_ = false;
  // Tweens made during the walk get their first step in the next Tick. They are appended before
  // Compact because some may already have been killed, held or put in a sequence.
  for (auto& t : made_) tweens_.push_back(std::move(t));
  made_.clear();
  Compact();
}

void TweenManager::Compact() {
  // Paused tweens stay listed. Completed ones go too, since TweenCore::Tick marks them killed once
  // they are complete.
  std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->nested() || t->held; });
}

Tween TweenManager::Adopt(std::shared_ptr<detail::TweenCore> core) {
  // The weak handle must be taken first: core is null after the move below.
  std::weak_ptr<detail::TweenCore> handle = core;
  (ticking_ ? made_ : tweens_).push_back(std::move(core));
  return Tween(std::move(handle));
}

// Does the work of Adopt itself because it returns another handle type. The Sequence handle casts
// its core to SequenceCore without a check, so it must be given nothing else. Tweens can be added
// only until play starts, which a delay puts off.
Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  std::weak_ptr<detail::TweenCore> handle = core;
  (ticking_ ? made_ : tweens_).push_back(std::move(core));
  return Sequence(std::move(handle));
}

int TweenManager::Kill(const Object& object, bool complete) {
  int n = 0;
  // By index: completing one may make new tweens, which wait in made_ while ticking.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // A copy, not a reference: completion callbacks may add tweens and reallocate the list, and
    // the tween must outlive its own Kill call.
    auto t = tweens_[i];
    if (t->killed() || t->nested() || !t->BoundTo(object)) continue;
    t->Kill(complete);
    ++n;
  }
  for (auto* list : {&made_, &held_})
    for (size_t i = 0; i < list->size(); ++i) {
      auto t = (*list)[i];
      // A tween held during the current Tick can be in both tweens_ and held_; once killed in the
      // first loop it is skipped here and not counted again.
      if (t->killed() || t->nested() || !t->BoundTo(object)) continue;
      t->Kill(complete);
      ++n;
    }
  // During a Tick the removal is left to its end, as erasing now would shift entries under its
  // index.
  if (!ticking_) Compact();
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    // Nested tweens end with their sequence, which counts as one; Kill on them directly would do
    // nothing.
    if (t->killed() || t->nested()) continue;
    t->Kill(complete);
    ++n;
  }
  for (auto* list : {&made_, &held_})
    for (size_t i = 0; i < list->size(); ++i) {
      auto t = (*list)[i];
      if (t->killed() || t->nested()) continue;
      t->Kill(complete);
      ++n;
    }
  if (!ticking_) Compact();
  return n;
}

// Takes the tweens bound to these objects out of play and returns handles for Resume. Tweens
// already held are not returned again, and a paused one keeps its paused flag. The pointers must
// not be null.
std::vector<Tween> TweenManager::Hold(const std::vector<const Object*>& objects) {
  std::vector<std::shared_ptr<LifeToken>> keep;  // the set's keys stay valid while it is read
  std::unordered_set<const LifeToken*> tokens;
  for (const Object* o : objects)
    if (auto token = o->lifeToken().lock()) {
      tokens.insert(token.get());
      keep.push_back(std::move(token));
    }
  // Held ones whose objects died are let go here, not in every frame's compaction.
  std::erase_if(held_, [](const auto& t) { return t->killed() || !t->Alive(); });
  std::vector<Tween> out;
  // Comes after the cleanup of held_, so dead entries are let go even when no given object is
  // alive.
  if (tokens.empty()) return out;
  for (auto* list : {&tweens_, &made_})
    for (auto& t : *list) {
      // The held test matters during a Tick, when a tween held earlier in it is still in tweens_
      // and would otherwise enter held_ twice.
      if (t->held || t->nested() || t->over() || !t->BoundToAny(tokens)) continue;
      t->held = true;  // the list lets go of it at the next compaction
      held_.push_back(t);
      out.push_back(Tween(t));
    }
  if (!ticking_) Compact();
  return out;
}

void TweenManager::Resume(const std::vector<Tween>& held) {
  for (const Tween& handle : held) {
    auto core = handle.core();
    // Skips tweens that are gone, and a handle listed twice, whose flag the first pass has
    // cleared.
    if (!core || !core->held) continue;
    core->held = false;
    // Must come before core is moved from, since the search compares against it.
    std::erase(held_, core);
    (ticking_ ? made_ : tweens_).push_back(std::move(core));
  }
}

// Paused and held tweens count, and a sequence counts as one. A tween held during a Tick may be in
// two lists, so it is counted only from held_.
int TweenManager::activeCount() const {
  int n = 0;
  for (auto* list : {&tweens_, &made_, &held_})
    for (auto& t : *list)
      if (!t->nested() && !t->over() && !(t->held && list != &held_)) ++n;
  return n;
}

// --- Transform tweens ------------------------------------------------------------------------
// The getters and setters hold the transform by pointer: the tween is bound to its object and
// never runs after it is gone.

Tween TweenManager::Move(Transform& transform, glm::vec3 to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::ValueCore<glm::vec3>>(
      [t] { return t->position(); }, [t](glm::vec3 p) { detail::PlacePosition(*t, p); }, to, duration);
  // A core with no bound object reports itself alive for good, so without this the setter could
  // write through a dangling pointer.
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::LocalMove(Transform& transform, glm::vec3 to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::ValueCore<glm::vec3>>(
      [t] { return t->localPosition(); }, [t](glm::vec3 p) { detail::PlaceLocalPosition(*t, p); }, to,
      duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::MoveAxis(Transform& transform, int axis, float to, float duration, bool local) {
  Transform* t = &transform;
  auto get = [t, local] { return local ? t->localPosition() : t->position(); };
  // Only the tweened axis is written; the others are read back as they are now.
  auto set = [t, axis, local](glm::vec3 v) {
    // Reading the position afresh at each write lets a MoveX and a MoveY run on the same transform
    // without undoing each other.
    glm::vec3 p = local ? t->localPosition() : t->position();
    p[axis] = v[axis];
    if (local)
      detail::PlaceLocalPosition(*t, p);
    else
      detail::PlacePosition(*t, p);
  };
  // The zeros on the other axes never reach the transform, as set copies one component. MoveY to 3
  // from (4, 1, 2) has the end (0, 3, 0), yet finishes at (4, 3, 2). The axis must be 0, 1 or 2.
  glm::vec3 end(0.0f);
  end[axis] = to;
  auto core = std::make_shared<detail::ValueCore<glm::vec3>>(get, set, end, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::MoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d, false); }
Tween TweenManager::MoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d, false); }
Tween TweenManager::MoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d, false); }
Tween TweenManager::LocalMoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, to, d, true); }
Tween TweenManager::LocalMoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, to, d, true); }
Tween TweenManager::LocalMoveZ(Transform& t, float to, float d) { return MoveAxis(t, 2, to, d, true); }

// The points are in the parent's space when local is true, otherwise in world space. The path
// begins wherever the getter finds the transform, so the current position need not be listed.
Tween TweenManager::PathIn(Transform& transform, std::vector<glm::vec3> points, float duration, bool local) {
  Transform* t = &transform;
  auto get = [t, local] { return local ? t->localPosition() : t->position(); };
  auto set = [t, local](glm::vec3 p) {
    if (local)
      detail::PlaceLocalPosition(*t, p);
    else
      detail::PlacePosition(*t, p);
  };
  auto core = std::make_shared<detail::PathCore>(get, set, std::move(points), duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::Path(Transform& t, std::vector<glm::vec3> points, float d) {
  return PathIn(t, std::move(points), d, false);
}
Tween TweenManager::LocalPath(Transform& t, std::vector<glm::vec3> points, float d) {
  return PathIn(t, std::move(points), d, true);
}

// Reads and writes the world rotation, so WorldAxisAdd turns about the world's axes here, but
// about the parent's in LocalRotate.
Tween TweenManager::Rotate(Transform& transform, glm::vec3 degrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::RotationCore>([t] { return t->rotation(); },
                                                     [t](glm::quat q) { detail::PlaceRotation(*t, q); },
                                                     degrees, mode, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::LocalRotate(Transform& transform, glm::vec3 degrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::RotationCore>([t] { return t->localRotation(); },
                                                     [t](glm::quat q) { detail::PlaceLocalRotation(*t, q); },
                                                     degrees, mode, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::RotateQuaternion(Transform& transform, glm::quat to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::RotationCore>(
      [t] { return t->rotation(); }, [t](glm::quat q) { detail::PlaceRotation(*t, q); }, to, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::LocalRotateQuaternion(Transform& transform, glm::quat to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::RotationCore>([t] { return t->localRotation(); },
                                                     [t](glm::quat q) { detail::PlaceLocalRotation(*t, q); },
                                                     to, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::Scale(Transform& transform, glm::vec3 to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::ValueCore<glm::vec3>>(
      [t] { return t->localScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, to, duration);
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::Scale(Transform& transform, float to, float duration) {
  // All axes end at the same value, so uneven proportions are lost: (1, 2, 3) scaled to 2 ends as
  // (2, 2, 2).
  return Scale(transform, glm::vec3(to), duration);
}

// Works on the local position, so a moving parent still carries the object along. The seed is
// drawn once per tween, giving each shake its own draw from rng_ even with equal settings.
Tween TweenManager::ShakePosition(Transform& transform, float duration, const ShakeSettings& settings) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::ShakeCore>(
      detail::Vec3Getter([t] { return t->localPosition(); }),
      detail::Vec3Setter([t](glm::vec3 p) { detail::PlaceLocalPosition(*t, p); }), duration, settings,
      uint32_t(rng_()));
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::ShakeRotation(Transform& transform, float duration, const ShakeSettings& settings) {
  Transform* t = &transform;
  auto core = std::make_shared<detail::ShakeCore>(
      detail::QuatGetter([t] { return t->localRotation(); }),
      detail::QuatSetter([t](glm::quat q) { detail::PlaceLocalRotation(*t, q); }), duration, settings,
      uint32_t(rng_()));
  core->BindLifetime(transform.gameObject());
  return Adopt(std::move(core));
}

Tween TweenManager::Shake(const Object& owner, std::function<glm::vec3()> getter,
                          std::function<void(glm::vec3)> setter, float duration,
                          const ShakeSettings& settings) {
  auto core = std::make_shared<detail::ShakeCore>(detail::Vec3Getter(std::move(getter)),
                                                  detail::Vec3Setter(std::move(setter)), duration, settings,
                                                  uint32_t(rng_()));
  // The functions are called only while owner lives. Anything else they touch must live as long,
  // or be bound too with SetLink.
  core->BindLifetime(owner);
  return Adopt(std::move(core));
}

}  // namespace engine
