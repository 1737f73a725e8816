#pragma once
// A body the physics world moves: dynamic (forces, gravity, contacts) or kinematic (moved by
// MovePosition/MoveRotation, pushing dynamic bodies without being pushed). Its colliders are the
// ones on its object and on descendants that have no body of their own.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/pose_driver.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct Actor;
}

enum class ForceMode {
  Force,           // mass-dependent, continuous: v += F / m · Δt
  Acceleration,    // mass-independent, continuous: v += a · Δt
  Impulse,         // mass-dependent, instant: v += J / m
  VelocityChange,  // mass-independent, instant: v += Δv
};

enum class RigidbodyInterpolation {
  None,         // the transform jumps from step to step
  Interpolate,  // the transform shows the pose between the last two steps
};

/// Bits of Rigidbody::constraints(), in world axes.
namespace RigidbodyConstraints {
enum : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode {
  Discrete,    // overlap tests at each step only
  Continuous,  // also sweeps a lone convex shape that moves a quarter of its size in a step
};

class Rigidbody : public Component, public PoseDriver {
 public:
  std::string_view typeName() const override { return "Rigidbody"; }
  void OnEnable() override;
  void OnDisable() override;
  /// Fields: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "interpolation"
  /// ("None" | "Interpolate"), "constraints" (a number or a list of names such as
  /// "FreezeRotationY", "FreezePosition", "FreezeAll"), "collisionDetectionMode"
  /// ("Discrete" | "Continuous").
  void Deserialize(const nlohmann::json& fields) override;

  // --- Settings ------------------------------------------------------------------------------
  float mass() const { return mass_; }
  void SetMass(float mass);
  /// Each step, velocity × max(0, 1 − drag · Δt).
  float drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag; }
  /// Each step, angular velocity × max(0, 1 − angularDrag · Δt).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  CollisionDetectionMode collisionDetectionMode() const { return collisionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // --- State ---------------------------------------------------------------------------------
  /// World velocity, units per second. Setting it takes effect at once.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  /// World angular velocity, radians per second.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 angularVelocity);
  /// The pose of the last step (the transform may show an interpolated one), or the
  /// transform's when game code has moved it since.
  glm::vec3 position() const;
  glm::quat rotation() const;
  /// Teleports, as writing the transform does.
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  glm::vec3 worldCenterOfMass() const;
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // --- Driving -------------------------------------------------------------------------------
  /// Adds to what the next step applies; several calls between two steps add up.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  /// Kinematic: moves there during the next step, carrying what rests on it. Dynamic: teleports
  /// there at the next step.
  void MovePosition(glm::vec3 worldPosition) override;
  void MoveRotation(glm::quat worldRotation) override;

 private:
  friend class PhysicsWorld;
  friend struct physics::Actor;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  unsigned constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionMode_ = CollisionDetectionMode::Continuous;

  // Kept here while the body is outside a world, and across rebuilds of its shape.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  // Accumulated until the next step.
  glm::vec3 force_{0.0f}, acceleration_{0.0f}, impulse_{0.0f}, velocityChange_{0.0f};
  glm::vec3 torque_{0.0f}, angularAcceleration_{0.0f}, angularImpulse_{0.0f}, angularVelocityChange_{0.0f};
  std::optional<glm::vec3> targetPosition_;
  std::optional<glm::quat> targetRotation_;

  PhysicsWorld* world_ = nullptr;
  physics::Actor* actor_ = nullptr;
};

}  // namespace engine
