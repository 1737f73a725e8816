#pragma once
// Holds the body of its object to a connected body (or to the world) so that it only turns about
// one axis through one point, optionally between two angles.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct JointRecord;
}

struct JointLimits {
  float min = 0.0f;  // degrees, from the pose the joint was made in
  float max = 0.0f;
  /// Share of the angular speed given back when a limit is hit.
  float bounciness = 0.0f;
  /// Angular speed (degrees per second) below which a limit does not bounce.
  float bounceMinVelocity = 0.2f;
  /// Kept for assets; the solver here needs no look-ahead distance.
  float contactDistance = 0.0f;
};

class HingeJoint : public Component {
 public:
  std::string_view typeName() const override { return "HingeJoint"; }
  void OnEnable() override;
  void OnDisable() override;
  /// Fields: "connectedBody" (path from this object's root to the connected body's object;
  /// absent: the world), "anchor" [x, y, z], "axis" [x, y, z], "useLimits", "limits" {"min",
  /// "max", "bounciness", "bounceMinVelocity", "contactDistance"}, "enableCollision".
  void Deserialize(const nlohmann::json& fields) override;

  /// Null: the joint holds to the world.
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Pivot in this object's local space (scaled with it); default the origin.
  glm::vec3 anchor() const { return anchor_; }
  void SetAnchor(glm::vec3 anchor);
  /// Turning axis in this object's local space; default (1, 0, 0).
  glm::vec3 axis() const { return axis_; }
  void SetAxis(glm::vec3 axis);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  const JointLimits& limits() const { return limits_; }
  void SetLimits(const JointLimits& limits);
  /// Whether the two joined bodies still collide with each other; default false.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  /// Current turn about the axis in degrees, 0 at the pose the joint was made in.
  float angle() const;
  /// Current turning speed about the axis, degrees per second.
  float velocity() const;

 private:
  friend class PhysicsWorld;
  void Changed(bool frames, bool rebuild);

  Ref<Rigidbody> connectedBody_;
  bool connected_ = false;  // a connected body was given (it may have died since)
  std::string connectedPath_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  JointLimits limits_;
  bool enableCollision_ = false;

  PhysicsWorld* world_ = nullptr;
  physics::JointRecord* record_ = nullptr;
};

}  // namespace engine
