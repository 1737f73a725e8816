/*
 * Keeps a body's settings, stored velocities and pending input on the component, and mirrors them
 * into the simulation while the body belongs to a world. Settings are stored first and then handed
 * to the world if there is one, so they can be changed before enabling. Velocity reads prefer the
 * live Bullet body and fall back to the stored copy. Forces, torques and move targets are only
 * recorded here, for the next step to consume.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_fields.h"
#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

// Without a world service the body stays detached: world_ remains null and the setters just store
// their values.
void Rigidbody::OnEnable() {
  if (auto* world = scene().service<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

// Fields go through the public setters, so loading into a body already in a world updates the
// simulation as well.
void Rigidbody::Deserialize(const nlohmann::json& fields) {
  physics::FieldReader r(fields, typeName());
  r.Apply({
      {"mass", [&](auto& v) { SetMass(r.Float(v)); }},
      {"drag", [&](auto& v) { SetDrag(r.Float(v)); }},
      {"angularDrag", [&](auto& v) { SetAngularDrag(r.Float(v)); }},
      {"useGravity", [&](auto& v) { SetUseGravity(r.Bool(v)); }},
      {"isKinematic", [&](auto& v) { SetIsKinematic(r.Bool(v)); }},
      {"interpolation",
       [&](auto& v) {
         // The index is cast straight to the enum, so the names must stay in the enum's order.
         SetInterpolation(RigidbodyInterpolation(r.Choice(v, {"None", "Interpolate"})));
       }},
      {"constraints",
       [&](auto& v) {
         using namespace RigidbodyConstraints;
         // A number is taken as the raw bit mask: 14 is 2 + 4 + 8, the same as "FreezePosition".
         if (v.is_number_unsigned()) return SetConstraints(v.template get<unsigned>());
         if (!v.is_array()) r.Fail("expected a number or a list of names");
         static constexpr std::pair<std::string_view, unsigned> kNames[] = {
             {"None", None},
             {"FreezePositionX", FreezePositionX},
             {"FreezePositionY", FreezePositionY},
             {"FreezePositionZ", FreezePositionZ},
             {"FreezeRotationX", FreezeRotationX},
             {"FreezeRotationY", FreezeRotationY},
             {"FreezeRotationZ", FreezeRotationZ},
             {"FreezePosition", FreezePosition},
             {"FreezeRotation", FreezeRotation},
             {"FreezeAll", FreezeAll}};
         unsigned bits = 0;
         for (auto& item : v) {
           std::string name = r.String(item);
           auto it =
               std::find_if(std::begin(kNames), std::end(kNames), [&](auto& n) { return n.first == name; });
           if (it == std::end(kNames)) r.Fail("unknown constraint \"" + name + "\"");
           // Names combine: "FreezePositionY" and "FreezeRotationX" give 4 | 16 = 20. An empty
           // list leaves 0, which freezes nothing.
           bits |= it->second;
         }
         SetConstraints(bits);
       }},
      {"collisionDetectionMode",
       [&](auto& v) {
         SetCollisionDetectionMode(CollisionDetectionMode(r.Choice(v, {"Discrete", "Continuous"})));
       }},
  });
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (world_) world_->UpdateBody(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (world_) world_->UpdateBody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // Velocity setters are ignored while kinematic, so the stored values may predate that phase.
  // They are cleared before the rebuild, which copies them into the new Bullet body.
  if (!kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
  isKinematic_ = kinematic;
  if (world_) world_->RebuildBody(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
  constraints_ = constraints;
  if (world_) world_->UpdateBody(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionMode_ = mode;
  if (world_) world_->UpdateBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* body = actor_ ? actor_->body() : nullptr;
  return body ? physics::ToGlm(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (isKinematic_) return;
  velocity_ = velocity;
  // The live body gets the velocity too, and is woken because Bullet does not move a sleeping one.
  if (btRigidBody* body = actor_ ? actor_->body() : nullptr) {
    body->setLinearVelocity(physics::ToBt(velocity));
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* body = actor_ ? actor_->body() : nullptr;
  return body ? physics::ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
  if (isKinematic_) return;
  angularVelocity_ = angularVelocity;
  if (btRigidBody* body = actor_ ? actor_->body() : nullptr) {
    body->setAngularVelocity(physics::ToBt(angularVelocity));
    body->activate(true);
  }
}

glm::vec3 Rigidbody::position() const {
  // An equal stamp means the transform has not been moved since the world recorded it, so the
  // stepped pose still holds. Otherwise the transform wins.
  if (actor_ && physics::PoseStamp(gameObject()) == actor_->stamp) return actor_->cur.position;
  return transform().position();
}

glm::quat Rigidbody::rotation() const {
  if (actor_ && physics::PoseStamp(gameObject()) == actor_->stamp) return actor_->cur.rotation;
  return transform().rotation();
}

void Rigidbody::SetPosition(glm::vec3 position) { transform().SetPosition(position); }
void Rigidbody::SetRotation(glm::quat rotation) { transform().SetRotation(rotation); }

glm::vec3 Rigidbody::worldCenterOfMass() const {
  // The solid part's offset is the centre of mass in the actor's frame, so it is turned by the
  // rotation before being added.
  glm::vec3 offset = actor_ ? actor_->solid.offset : glm::vec3(0.0f);
  return position() + rotation() * offset;
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = actor_ ? actor_->body() : nullptr;
  return body && !isKinematic_ && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = actor_ ? actor_->body() : nullptr) body->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* body = actor_ ? actor_->body() : nullptr;
  if (!body || isKinematic_) return;
  // Velocities are cleared first, otherwise the body would resume its old motion on waking.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  // Each mode has its own sum because mass and step length enter differently, and both are applied
  // only at the step.
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += force;
      break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange_ += torque;
      break;
  }
}

// Unlike forces, targets do not add up: the last call before a step replaces earlier ones.
void Rigidbody::MovePosition(glm::vec3 worldPosition) { targetPosition_ = worldPosition; }
void Rigidbody::MoveRotation(glm::quat worldRotation) { targetRotation_ = worldRotation; }

}  // namespace engine
