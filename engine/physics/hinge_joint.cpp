/*
 * Keeps the settings of a hinge and reports each change to the physics world, which holds the
 * constraint itself. The setters pass Changed two flags: whether the joint frames must be worked
 * out again, and whether the constraint must be made anew. Limits need neither and go straight to
 * a live constraint. Angle and speed are read back from that constraint and are 0 while there is
 * none.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/physics_fields.h"
#include "engine/physics/world_state.h"
#include "engine/scene/scene.h"

namespace engine {

void HingeJoint::OnEnable() {
  if (auto* world = scene().service<PhysicsWorld>()) world->AddJoint(*this);
}

void HingeJoint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

void HingeJoint::Deserialize(const nlohmann::json& fields) {
  physics::FieldReader r(fields, typeName());
  r.Apply({
      {"connectedBody",
       [&](auto& v) {
         // Only the path is stored here, without looking it up. The old body is dropped so that it
         // cannot stand in for the new path.
         connectedBody_ = nullptr;
         connected_ = true;
         connectedPath_ = r.String(v);
         Changed(true, true);
       }},
      {"anchor", [&](auto& v) { SetAnchor(r.Vec3(v)); }},
      {"axis", [&](auto& v) { SetAxis(r.Vec3(v)); }},
      {"useLimits", [&](auto& v) { SetUseLimits(r.Bool(v)); }},
      {"limits",
       [&](auto& v) {
         if (!v.is_object()) r.Fail("expected {\"min\", \"max\", ...}");
         // A key left out falls back to its default: {"max": 90} gives a range of 0 to 90.
         JointLimits l;
         for (auto& [key, value] : v.items()) {
           if (key == "min")
             l.min = r.Float(value);
           else if (key == "max")
             l.max = r.Float(value);
           else if (key == "bounciness")
             l.bounciness = r.Float(value);
           else if (key == "bounceMinVelocity")
             l.bounceMinVelocity = r.Float(value);
           else if (key == "contactDistance")
             l.contactDistance = r.Float(value);
           else
             r.Fail("unknown limits field \"" + key + "\"");
         }
         SetLimits(l);
       }},
      {"enableCollision", [&](auto& v) { SetEnableCollision(r.Bool(v)); }},
  });
}

void HingeJoint::Changed(bool frames, bool rebuild) {
  if (world_) world_->JointChanged(*this, frames, rebuild);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  connected_ = body != nullptr;
  connectedPath_.clear();
  Changed(true, true);
}

void HingeJoint::SetAnchor(glm::vec3 anchor) {
  anchor_ = anchor;
  Changed(true, true);
}

void HingeJoint::SetAxis(glm::vec3 axis) {
  axis_ = axis;
  Changed(true, true);
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  Changed(false, false);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  limits_ = limits;
  Changed(false, false);
}

void HingeJoint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  // The frames stay valid, but Bullet takes the collision choice when a constraint is added, so it
  // has to be added again.
  Changed(false, true);
}

float HingeJoint::angle() const {
  if (!record_ || !record_->constraint) return 0.0f;
  // The world sets and clears record_ and world_ together, so the test of record_ covers world_
  // too.
  return glm::degrees(record_->constraint->getHingeAngle()) * world_->impl_->HingeSign();
}

float HingeJoint::velocity() const {
  if (!record_ || !record_->constraint) return 0.0f;
  btHingeConstraint& c = *record_->constraint;
  // A Bullet hinge turns about the z axis of its frame, so column 2, rotated by the pose of A, is
  // the axis in world space.
  btVector3 axis = c.getRigidBodyA().getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  // Speed of A relative to B. The dot product keeps the share about the axis: 3.14 rad/s along it
  // reads as about 180 degrees per second.
  btVector3 w = c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity();
  return glm::degrees(float(w.dot(axis)));
}

}  // namespace engine
