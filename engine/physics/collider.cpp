/*
 * Ties a collider to the physics world of its scene and turns each change of a setting into the
 * update the world needs. Enabling registers the collider; the world writes world_ and part_, and
 * these decide how far a setter has to reach. A new centre or shape marks the part for rebuilding,
 * while a change of trigger state leaves the world and joins it again. A material is only stored,
 * because contacts read it as they are made.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_fields.h"
#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Collider::OnEnable() {
  if (auto* world = scene().service<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Deserialize(const nlohmann::json& fields) {
  physics::FieldReader r(fields, typeName());
  physics::FieldHandlers handlers = {
      {"isTrigger", [&](auto& v) { SetIsTrigger(r.Bool(v)); }},
      {"center", [&](auto& v) { SetCenter(r.Vec3(v)); }},
      {"material",
       [&](auto& v) {
         // Starts from the defaults, so {"bounciness": 1} also puts friction back to 0.6.
         PhysicsMaterial m;
         if (!v.is_object()) r.Fail("expected {\"friction\", \"bounciness\"}");
         for (auto& [key, value] : v.items()) {
           if (key == "friction")
             m.friction = r.Float(value);
           else if (key == "bounciness")
             m.bounciness = r.Float(value);
           else
             r.Fail("unknown material field \"" + key + "\"");
         }
         SetMaterial(m);
       }},
  };
  AddShapeFields(handlers, r);
  r.Apply(std::move(handlers));
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same value again must not end contacts that are still going on.
  if (trigger == isTrigger_) return;
  // Its pairs change kind: end them and join again.
  PhysicsWorld* world = world_;
  if (world) world->RemoveCollider(*this);
  isTrigger_ = trigger;
  if (world) world->AddCollider(*this);
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

// Before placement the search starts at the collider's own object and passes over disabled bodies,
// so a disabled one on a child gives way to an enabled one on its parent.
Rigidbody* Collider::attachedRigidbody() const {
  if (part_) return part_->actor->rb;
  // Not placed yet: the body it will join.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace engine
