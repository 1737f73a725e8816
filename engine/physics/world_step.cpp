// One physics step: bodies' forces, drag and kinematic moves, Bullet's step, poses back to the
// scene, then contacts.
#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"

namespace engine {

using physics::Actor;
using physics::Motion;
using physics::Pose;

// Turns what game code asked of each body since the last step into Bullet velocities or a
// kinematic move. Bodies outside the world are skipped and keep their requests.
void PhysicsWorld::Impl::PrepareBodies(float dt) {
  for (Actor* a : bodyOrder) {
    btRigidBody* body = a->body();
    if (a->dead || !body || !a->solid.inWorld) continue;
    Rigidbody& rb = *a->rb;
    std::optional<Pose> target;
    if (rb.targetPosition_ || rb.targetRotation_) {
      // Starts from the current pose, so a target for position alone leaves the rotation as it
      // was, and the reverse.
      Pose t = a->cur;
      if (rb.targetPosition_) t.position = *rb.targetPosition_;
      if (rb.targetRotation_) t.rotation = glm::normalize(*rb.targetRotation_);
      rb.targetPosition_.reset();
      rb.targetRotation_.reset();
      target = t;
    }
    if (a->motion == Motion::Kinematic) {
      if (target) {
        // Bullet takes the body's velocity from this move, so what rests on it is carried.
        body->setWorldTransform(physics::ToBt(physics::Offset(*target, a->solid.offset)));
        // WriteBack takes this as the body's new pose once Bullet has stepped.
        a->kinematicTarget = target;
        if (a->trigger.inWorld)
          a->trigger.object->setWorldTransform(physics::ToBt(physics::Offset(*target, a->trigger.offset)));
      }
    } else {
      if (target) Teleport(*a, *target);
      float mass = std::max(rb.mass_, 1e-4f);
      glm::vec3 linear = physics::ToGlm(body->getLinearFactor());
      glm::vec3 angular = physics::ToGlm(body->getAngularFactor());
      const btMatrix3x3& inv = body->getInvInertiaTensorWorld();
      glm::vec3 turn = rb.torque_ * dt + rb.angularImpulse_;
      glm::vec3 fromTorque = physics::ToGlm(inv * physics::ToBt(turn));
      // Force and acceleration act over dt, impulse and velocity change at once. With mass 2 and
      // dt 0.02, a force of 10 adds 0.1 and an impulse of 4 adds 2. The linear factor then scales
      // each axis.
      glm::vec3 dv =
          ((rb.force_ / mass + rb.acceleration_) * dt + rb.impulse_ / mass + rb.velocityChange_) * linear;
      glm::vec3 dw = (fromTorque + rb.angularAcceleration_ * dt + rb.angularVelocityChange_) * angular;
      glm::vec3 v = physics::ToGlm(body->getLinearVelocity()) + dv;
      glm::vec3 w = physics::ToGlm(body->getAngularVelocity()) + dw;
      // Drag 0.5 at dt 0.02 keeps 0.99 of the speed. Drag 100 would give -1, so the clamp stops
      // the body instead of reversing it.
      v *= std::max(0.0f, 1.0f - rb.drag_ * dt);
      w *= std::max(0.0f, 1.0f - rb.angularDrag_ * dt);
      body->setLinearVelocity(physics::ToBt(v));
      body->setAngularVelocity(physics::ToBt(w));
      // Only a real change wakes the body; otherwise a sleeping one could never stay asleep.
      if (dv != glm::vec3(0.0f) || dw != glm::vec3(0.0f)) body->activate(true);
      a->stepVelocity = v;
    }
    rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = glm::vec3(0.0f);
    rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ = glm::vec3(0.0f);
  }
}

void PhysicsWorld::Impl::BounceAtLimits(float dt) {
  // A body about to pass a stop this step, fast enough, turns back with its share of the speed.
  for (auto& j : joints) {
    HingeJoint* h = j->joint;
    if (!j->constraint || !h->useLimits_ || h->limits_.bounciness <= 0 || j->a->motion != Motion::Dynamic)
      continue;
    float angle = h->angle(), speed = h->velocity();
    // Angles are in degrees: at 44, turning 90 a second with dt 0.02, next is 45.8, past a max of
    // 45. Bounciness 0.5 then changes the speed by -135, leaving -45.
    float next = angle + speed * dt;
    bool stops = (speed > 0 && next > h->limits_.max) || (speed < 0 && next < h->limits_.min);
    if (!stops || std::abs(speed) < h->limits_.bounceMinVelocity) continue;
    btRigidBody& body = *j->a->body();
    btHingeConstraint& c = *j->constraint;
    btTransform pivot = body.getWorldTransform() * c.getAFrame();
    btVector3 turn = pivot.getBasis().getColumn(2) * glm::radians(-(1 + h->limits_.bounciness) * speed);
    btVector3 arm = body.getWorldTransform().getOrigin() - pivot.getOrigin();
    body.setAngularVelocity(body.getAngularVelocity() + turn);
    body.setLinearVelocity(body.getLinearVelocity() + turn.cross(arm));  // about the pivot, not the centre
    body.activate(true);
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  // A step started from a contact handler would rebuild the events being delivered, so it is
  // refused.
  if (locked || dispatching || dt <= 0) return;
  Sync();
  BounceAtLimits(dt);
  PrepareBodies(dt);
  // Comes after PrepareBodies because its teleports also queue objects for waking.
  FlushWakes();
  locked = true;
  // Zero substeps makes Bullet advance once by exactly dt, without splitting or saving up time.
  world.stepSimulation(dt, 0, dt);
  locked = false;
  ++steps;
  // Runs before the contact scan so that handlers see the new poses and kinematic bodies have
  // their step velocity.
  WriteBack();
  ScanContacts();
  Dispatch();
}

}  // namespace engine
