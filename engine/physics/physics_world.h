#pragma once
// The rigid-body world of a scene, on Bullet. The frame loop steps it (fixed updates run right
// before each step); contacts and triggers found by a step are delivered after it, with the world
// free to change. Bodies, colliders and joints join the world of their scene when enabled.
//
// Contacts are pairs of colliders. Each step the world reports, to the components of both
// colliders' objects (and of their bodies' objects), OnCollisionEnter when a pair starts touching,
// OnCollisionStay every step while it does, OnCollisionExit when it stops; triggers get
// OnTriggerEnter and OnTriggerExit. Like every hook, they reach active and enabled components
// only, and none on an object marked for destruction. A collider that leaves the world
// (disabled, deactivated, destroyed) ends its pairs at once: the other side gets its exit right
// then, while the leaving object still exists; the leaving side gets nothing.
//
// Lifetime: construct after the scene and destroy before it.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>

#include "engine/runtime/systems.h"

namespace engine {

class Scene;
class Collider;
class Rigidbody;
class HingeJoint;
class GameObject;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a static collider
};

enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld final : public PhysicsSystem {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  /// Every layer but "Ignore Raycast" (2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  /// Registers itself as the scene's PhysicsWorld service and takes in the bodies, colliders
  /// and joints already enabled there.
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One step of `dt` seconds, then the contact and trigger callbacks.
  void Step(float dt) override;
  /// Shows interpolating bodies between their last two steps.
  void Interpolate(float alpha) override;

  glm::vec3 gravity() const;
  /// Default (0, −9.81, 0).
  void SetGravity(glm::vec3 gravity);

  /// The nearest collider along the ray within `maxDistance`.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit = nullptr,
               float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);

  /// Brings the world up to date with transforms moved and components changed since the last
  /// step. Steps and raycasts do this themselves.
  void SyncTransforms();

  Scene& scene() const;
  long long stepCount() const;
  /// Colliders in the world, bodies, and contact pairs open after the last step.
  int colliderCount() const;
  int bodyCount() const;
  int contactPairCount() const;

  struct Impl;

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class HingeJoint;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  /// Kinematic flag, collision mode: rebuilds the body.
  void RebuildBody(Rigidbody& body);
  /// Mass, gravity, constraints: applied in place.
  void UpdateBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  /// `frames`: anchor, axis or connected body changed; `rebuild`: the constraint must be re-made.
  void JointChanged(HingeJoint& joint, bool frames, bool rebuild);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
