#pragma once
// Plays every tween of a scene, once per frame after the updates (FrameLoopSystems::tweens), and
// makes them. It registers itself as the scene's TweenManager service:
//
//   auto* tweens = scene().service<engine::TweenManager>();
//
// Transform tweens are bound to the transform's object and value tweens to an `owner`: when it is
// destroyed the tween ends silently, without callbacks. A transform whose object carries a
// PoseDriver (a kinematic body) is moved through it rather than written. Durations are in
// seconds of game time, angles in degrees. The scene must outlive the manager.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/runtime/systems.h"
#include "engine/tween/transform_cores.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_core.h"

namespace engine {

class Scene;
class Transform;

class TweenManager : public TweenSystem {
 public:
  explicit TweenManager(Scene& scene);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Plays `dt` seconds. Fixed tweens play the time of the physics steps run since the last call.
  /// Tweens made during the call start with the next one.
  void Tick(float dt) override;

  // --- Positions -----------------------------------------------------------------------------
  Tween Move(Transform& transform, glm::vec3 to, float duration);
  /// One world axis; the others stay free for anyone else to move.
  Tween MoveX(Transform& transform, float to, float duration);
  Tween MoveY(Transform& transform, float to, float duration);
  Tween MoveZ(Transform& transform, float to, float duration);
  Tween LocalMove(Transform& transform, glm::vec3 to, float duration);
  Tween LocalMoveX(Transform& transform, float to, float duration);
  Tween LocalMoveY(Transform& transform, float to, float duration);
  Tween LocalMoveZ(Transform& transform, float to, float duration);
  /// Along straight legs from where the object stands through `points`, at an even speed; the
  /// ease spreads the distance over time. Relative: points are offsets from the start.
  Tween Path(Transform& transform, std::vector<glm::vec3> points, float duration);
  /// The same with points in the parent's space.
  Tween LocalPath(Transform& transform, std::vector<glm::vec3> points, float duration);

  // --- Rotations -----------------------------------------------------------------------------
  Tween Rotate(Transform& transform, glm::vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& transform, glm::vec3 degrees, float duration,
                    RotateMode mode = RotateMode::Fast);
  /// The shortest turn to `to`; relative: by `to` after the start.
  Tween RotateQuaternion(Transform& transform, glm::quat to, float duration);
  Tween LocalRotateQuaternion(Transform& transform, glm::quat to, float duration);

  // --- Scale (local) -------------------------------------------------------------------------
  Tween Scale(Transform& transform, glm::vec3 to, float duration);
  Tween Scale(Transform& transform, float to, float duration);

  // --- Shakes of the local pose --------------------------------------------------------------
  Tween ShakePosition(Transform& transform, float duration, const ShakeSettings& settings = {});
  /// Offsets are Euler degrees turned after the start rotation.
  Tween ShakeRotation(Transform& transform, float duration, const ShakeSettings& settings = {});

  // --- Values --------------------------------------------------------------------------------
  /// From what `getter` gives when the tween starts to `end`, written through `setter` each
  /// frame. The getter's type is the value's: float, int (rounded to the nearest),
  /// glm::vec2/3/4 (colours as vec4).
  template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
  Tween To(const Object& owner, Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
    static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
    auto core = std::make_shared<detail::ValueCore<T>>(
        std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end, duration);
    core->BindLifetime(owner);
    return Adopt(std::move(core));
  }
  /// A shake of any vec3, such as a widget's position.
  Tween Shake(const Object& owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
              float duration, const ShakeSettings& settings = {});

  // --- Sequences -----------------------------------------------------------------------------
  Sequence CreateSequence();

  // --- All tweens ----------------------------------------------------------------------------
  /// Kills the tweens bound to `object`; returns how many.
  int Kill(const Object& object, bool complete = false);
  int KillAll(bool complete = false);
  /// Takes the tweens bound to any of `objects` out of play, for a part of the scene put to
  /// sleep: they keep their place in time and no frame passes for them, at no cost, until
  /// Resume is given them back. Killing still reaches them.
  std::vector<Tween> Hold(const std::vector<const Object*>& objects);
  void Resume(const std::vector<Tween>& held);
  /// Top-level tweens and sequences still playing or waiting.
  int activeCount() const;
  /// Shakes draw their zigzag from this generator: the same seed, the same shakes.
  void SetRandomSeed(uint32_t seed) { rng_.seed(seed); }

 private:
  Tween Adopt(std::shared_ptr<detail::TweenCore> core);
  Tween MoveAxis(Transform& transform, int axis, float to, float duration, bool local);
  Tween PathIn(Transform& transform, std::vector<glm::vec3> points, float duration, bool local);
  void Compact();

  Scene& scene_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> made_;  // made during Tick
  std::vector<std::shared_ptr<detail::TweenCore>> held_;
  bool ticking_ = false;
  double lastFixedTime_ = 0;
  std::mt19937 rng_{0x5eed};
};

}  // namespace engine
