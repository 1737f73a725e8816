// Turning colliders into Bullet shapes and objects, bodies' mass and settings, and joints.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>
#include <tuple>

#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"

namespace engine::physics {

// Decides whether two parts may form a pair. Solid parts need at least one dynamic side, so static
// against kinematic is dropped. A trigger needs only a body on either side, even a kinematic one,
// so a static trigger notices a kinematic platform but not a static wall.
bool ShouldCollide(const Part& a, const Part& b) {
  if (a.placeholder || b.placeholder) return false;
  if (a.actor == b.actor) return false;  // one body's own colliders, or one static object's
  if (a.trigger || b.trigger) return a.actor->rb || b.actor->rb;
  return a.actor->motion == Motion::Dynamic || b.actor->motion == Motion::Dynamic;
}

// Applies ShouldCollide as early as the broadphase, so a rejected pair never gets a manifold.
// Objects without a part behind them are rejected too.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const Part* a = Part::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const Part* b = Part::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  return a && b && ShouldCollide(*a, *b);
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Floor for shape sizes: a zero size or scale still gives a shape with some thickness and a
// positive volume.
constexpr float kMinExtent = 1e-3f;

// One collider converted for Bullet, with its scale already worked into the shape. The volume
// serves as its share of the body's mass.
struct Child {
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 position{0.0f};  // in the actor's frame
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float volume = 0.0f;
};

// Leaves scale out, so the inverse of an actor's pose strips only position and rotation; the scale
// stays in the collider's matrix for MakeChild to extract.
glm::mat4 Rigid(const Pose& p) {
  return glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
}

// Length is the full height, caps included, while Bullet's capsule takes the distance between cap
// centres: radius 0.5 and length 2 give 1. A capsule shorter than its diameter becomes a sphere.
std::unique_ptr<btCollisionShape> Axial(ShapeDesc::Kind kind, int axis, float radius, float length) {
  if (kind == ShapeDesc::Kind::Capsule) {
    float between = std::max(0.0f, length - 2 * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
    return std::make_unique<btCapsuleShape>(radius, between);
  }
  float half = std::max(kMinExtent, length / 2);
  if (axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
  if (axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
  return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
}

// Bullet keeps a margin inside boxes and cylinders; thin ones need a smaller one.
void FitMargin(btCollisionShape& shape, float smallestHalfExtent) {
  // A half extent of 0.02 gets a margin of 0.01; from 0.08 upwards the cap of 0.04 applies.
  shape.setMargin(std::min(0.04f, smallestHalfExtent * 0.5f));
}

// Splits the collider's matrix into rotation, position and scale, because Bullet places shapes by
// rigid transforms only. Scale goes into the shape's dimensions.
Child MakeChild(const Collider& c, const glm::mat4& toActor) {
  glm::mat4 m = toActor * c.transform().localToWorldMatrix();
  glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  glm::vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // An axis scaled to zero has no direction left, so a unit axis stands in and the division by
  // zero is avoided.
  for (int i = 0; i < 3; ++i) axes[i] = scale[i] > 0 ? axes[i] / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
  glm::mat3 basis(axes[0], axes[1], axes[2]);
  // A quaternion cannot express a reflection. Turning one axis round makes the basis a rotation
  // again, and these shapes are symmetric enough not to change.
  if (glm::determinant(basis) < 0) basis[0] = -basis[0];  // a mirrored object: same shape, unmirrored

  Child out;
  out.rotation = glm::normalize(glm::quat_cast(basis));
  out.position = glm::vec3(m * glm::vec4(c.center(), 1.0f));
  ShapeDesc d = c.shape();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      // Negative sizes count as positive: size 2 at scale 0.5 gives a half extent of 0.5.
      glm::vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      FitMargin(*box, std::min({half.x, half.y, half.z}));
      out.volume = 8 * half.x * half.y * half.z;
      out.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere cannot stretch, so the largest scale decides: radius 0.5 under scale (1, 2, 1)
      // becomes 1.
      float r = std::max(kMinExtent, std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}));
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      out.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeDesc::Kind::Capsule:
    case ShapeDesc::Kind::Cylinder: {
      int axis = std::clamp(d.direction, 0, 2);
      // Only the two axes across the shape widen it, the larger one winning; for direction 1 these
      // are z and x, while y scales the height.
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(kMinExtent, std::abs(d.radius) * across);
      float length = std::abs(d.height) * scale[axis];
      out.shape = Axial(d.kind, axis, r, length);
      if (d.kind == ShapeDesc::Kind::Capsule) {
        float between = std::max(0.0f, length - 2 * r);
        out.volume = kPi * r * r * between + 4.0f / 3.0f * kPi * r * r * r;
      } else {
        FitMargin(*out.shape, std::min(r, std::max(kMinExtent, length / 2)));
        out.volume = kPi * r * r * std::max(kMinExtent, length);
      }
      break;
    }
  }
  return out;
}

// Inertia of the whole body for a mass of 1, about its centre of mass. ApplyBodySettings
// multiplies it by the real mass, so a mass change needs no new shape.
glm::vec3 InertiaPerMass(const std::vector<Child>& kids, glm::vec3 centre, float totalVolume) {
  // Uniform density; the diagonal of the summed tensor in the body's axes.
  glm::mat3 sum(0.0f);
  for (auto& k : kids) {
    float m = totalVolume > 0 ? k.volume / totalVolume : 1.0f / float(kids.size());
    btVector3 local;
    k.shape->calculateLocalInertia(m, local);
    glm::mat3 r = glm::mat3_cast(k.rotation);
    // Bullet gives the inertia in the shape's own axes; this turns it into the body's axes.
    glm::mat3 own =
        r * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z())) *
        glm::transpose(r);
    glm::vec3 d = k.position - centre;
    // Parallel axis theorem: a child with half the mass, 1 unit along x from the centre, adds 0.5
    // about y and z and nothing about x.
    sum += own + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  // Bullet accepts only a diagonal inertia, so the off-diagonal terms are dropped.
  return {sum[0][0], sum[1][1], sum[2][2]};
}

}  // namespace
}  // namespace engine::physics

namespace engine {

using physics::Actor;
using physics::Motion;
using physics::Part;
using physics::Pose;

// Wakes the dynamic bodies that share a manifold with the object, so a sleeping stack reacts when
// its support changes. Manifolds are not checked for contact points, so near neighbours may wake
// as well.
void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* object) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == object   ? m->getBody1()
                                     : m->getBody1() == object ? m->getBody0()
                                                               : nullptr;
    if (!other || other->isStaticOrKinematicObject()) continue;
    const_cast<btCollisionObject*>(other)->activate(true);
  }
}

// Does the work of WakeTouching for the whole queue in one pass over the manifolds; sorting allows
// a binary search for both sides of each.
void PhysicsWorld::Impl::FlushWakes() {
  if (wakeQueue.empty()) return;
  // A queued object may have left since: its address only ever wakes bodies, which is safe.
  std::sort(wakeQueue.begin(), wakeQueue.end());
  auto queued = [&](const btCollisionObject* o) {
    return std::binary_search(wakeQueue.begin(), wakeQueue.end(), o);
  };
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!a->isStaticOrKinematicObject() && queued(b)) const_cast<btCollisionObject*>(a)->activate(true);
    if (!b->isStaticOrKinematicObject() && queued(a)) const_cast<btCollisionObject*>(b)->activate(true);
  }
  wakeQueue.clear();
}

void PhysicsWorld::Impl::RemoveFromWorld(Actor& a, Part& p) {
  if (!p.inWorld) return;
  // Must come before the removal, which destroys the manifolds that tell who was touching.
  WakeTouching(p.object.get());
  if (a.rb && &p == &a.solid) {
    // Constraints hold references to the body and have to leave the world before it does.
    DetachJoints(a);
    // Saves the motion for BuildPart to give to the next Bullet body. At this point a.motion still
    // describes the old object, so a body turning from kinematic to dynamic keeps the zeros set by
    // SetIsKinematic.
    if (Rigidbody* rb = a.rbAlive.get(); rb && a.motion == Motion::Dynamic) {
      rb->velocity_ = physics::ToGlm(a.body()->getLinearVelocity());
      rb->angularVelocity_ = physics::ToGlm(a.body()->getAngularVelocity());
    }
  }
  world.removeCollisionObject(p.object.get());
  p.inWorld = false;
}

// Replaces the part's Bullet object with one made from its current colliders. The old object goes
// first, then its shape, then the child shapes, since each points to the next without owning it.
void PhysicsWorld::Impl::BuildPart(Actor& a, Part& p) {
  RemoveFromWorld(a, p);
  p.object.reset();
  p.shape.reset();
  p.children.clear();
  p.dirty = false;
  p.placeholder = false;
  p.offset = glm::vec3(0.0f);

  // Close the gaps left by removed colliders.
  std::vector<Collider*> cols;
  for (size_t i = 0; i < p.colliders.size(); ++i)
    if (p.colliders[i] && p.alive[i]) cols.push_back(p.colliders[i]);
  p.colliders = cols;
  p.alive.assign(cols.begin(), cols.end());
  p.childStamps.assign(cols.size(), 0);
  p.live = int(cols.size());
  for (size_t i = 0; i < cols.size(); ++i) {
    // Children are added to the compound in this same order, so the index also identifies the
    // collider's child shape there.
    cols[i]->child_ = int(i);
    if (&cols[i]->gameObject() != a.anchor)
      p.childStamps[i] = physics::PoseStamp(cols[i]->gameObject(), a.anchor);
  }

  bool bodySolid = a.rb && &p == &a.solid;
  // A body keeps an object even without colliders, so it can still fall and be driven. Any other
  // empty part stays out of the world.
  if (cols.empty() && !bodySolid) return;
  if (a.rb) a.motion = a.rb->isKinematic() ? Motion::Kinematic : Motion::Dynamic;

  glm::mat4 toActor = glm::inverse(physics::Rigid(a.cur));
  std::vector<physics::Child> kids;
  float volume = 0.0f;
  for (Collider* c : cols) {
    kids.push_back(physics::MakeChild(*c, toActor));
    volume += kids.back().volume;
  }

  if (kids.empty()) {
    p.placeholder = true;
    p.shape = std::make_unique<btSphereShape>(0.05f);
  } else {
    // Bullet puts the centre of mass at the object's origin, so the offset is the volume-weighted
    // mean: volumes 1 at x = 0 and 3 at x = 4 give 3.
    if (bodySolid) {
      glm::vec3 weighted(0.0f);
      for (auto& k : kids)
        weighted += k.position * (volume > 0 ? k.volume / volume : 1.0f / float(kids.size()));
      p.offset = weighted;
    } else if (kids.size() == 1) {
      p.offset = kids[0].position;
    }
    // One unrotated shape is used directly, which keeps it convex and so eligible for sweeping.
    // The sign of w is ignored because q and -q are the same rotation. A rotated shape needs the
    // compound to carry its rotation.
    bool lone = kids.size() == 1 && std::abs(kids[0].rotation.w) >= 1.0f - 1e-6f;
    // Has to run while the children still own their shapes; the branches below move them out.
    if (bodySolid)
      a.inertiaPerMass = lone ? glm::vec3(0.0f) : physics::InertiaPerMass(kids, p.offset, volume);
    if (lone) {
      p.offset = kids[0].position;
      p.shape = std::move(kids[0].shape);
      if (bodySolid) {
        btVector3 inertia;
        p.shape->calculateLocalInertia(1.0f, inertia);
        a.inertiaPerMass = physics::ToGlm(inertia);
      }
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, int(kids.size()));
      for (auto& k : kids) {
        // Positions are taken relative to the offset; in the example above the children land at x
        // = -3 and x = 1. The compound does not own its children, so p.children keeps them alive.
        compound->addChildShape(btTransform(physics::ToBt(k.rotation), physics::ToBt(k.position - p.offset)),
                                k.shape.get());
        p.children.push_back(std::move(k.shape));
      }
      p.shape = std::move(compound);
    }
  }
  if (p.placeholder) a.inertiaPerMass = glm::vec3(0.1f);

  float friction = 0.0f, bounciness = 0.0f;
  // The object has a single friction and bounciness, so the colliders' values are averaged: 0.4
  // and 0.8 give 0.6.
  for (Collider* c : cols) {
    friction += c->material().friction / float(cols.size());
    bounciness += c->material().bounciness / float(cols.size());
  }
  if (cols.empty()) friction = PhysicsMaterial{}.friction;

  btTransform start = physics::ToBt(physics::Offset(a.cur, p.offset));
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Overlaps are still detected for such parts, but nothing is pushed apart.
  if (p.trigger || p.placeholder) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!p.trigger) {
    // Solid parts are rigid bodies, static ones too: Bullet's fast-body contacts expect that.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, p.shape.get());
    info.m_startWorldTransform = start;
    info.m_friction = friction;
    info.m_restitution = bounciness;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    if (a.motion == Motion::Kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      // Bullet must not put a kinematic body to sleep, as its motion comes from outside the
      // solver.
      body->setActivationState(DISABLE_DEACTIVATION);
    } else if (a.motion == Motion::Dynamic) {
      body->setLinearVelocity(physics::ToBt(a.rb->velocity_));
      body->setAngularVelocity(physics::ToBt(a.rb->angularVelocity_));
    }
    body->setCollisionFlags(body->getCollisionFlags() | flags);
    // Links the object back to its part, so the part must keep its address for as long as the
    // object exists.
    body->setUserPointer(&p);
    p.object = std::move(body);
    // Sets the mass before the body is added: it was constructed with mass 0, and Bullet would
    // take it in as static.
    if (bodySolid) ApplyBodySettings(a);
    world.addRigidBody(static_cast<btRigidBody*>(p.object.get()), -1, -1);
  } else {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(start);
    object->setFriction(friction);
    object->setRestitution(bounciness);
    if (a.rb) {
      // Triggers of a body follow it; the world moves them.
      object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      object->setActivationState(ISLAND_SLEEPING);
    }
    object->setUserPointer(&p);
    p.object = std::move(object);
    world.addCollisionObject(p.object.get(), -1, -1);
  }
  world.updateSingleAabb(p.object.get());
  p.inWorld = true;
  WakeTouching(p.object.get());
}

// Pushes the component's settings into the existing Bullet body. It needs a built solid part and
// relies on the inertia per mass computed by BuildPart.
void PhysicsWorld::Impl::ApplyBodySettings(Actor& a) {
  btRigidBody* body = a.body();
  Rigidbody& rb = *a.rb;
  if (a.motion == Motion::Kinematic) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
    return;
  }
  // Bullet reads mass 0 as immovable, so a dynamic body keeps a tiny minimum.
  float mass = std::max(rb.mass_, 1e-4f);
  body->setMassProps(mass, physics::ToBt(a.inertiaPerMass * mass));
  body->updateInertiaTensor();
  body->setDamping(0.0f, 0.0f);  // drag is applied by the world itself
  if (rb.useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Bullet turns the acceleration into a force using the current mass, so this follows
    // setMassProps.
    body->setGravity(physics::ToBt(gravity));
  } else {
    // The flag keeps the world from writing its own gravity over the zero below.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  unsigned f = rb.constraints_;
  using namespace RigidbodyConstraints;
  // A factor of 0 cancels the effect of forces and impulses along that axis; FreezePositionY gives
  // (1, 0, 1).
  body->setLinearFactor(
      btVector3(f & FreezePositionX ? 0 : 1, f & FreezePositionY ? 0 : 1, f & FreezePositionZ ? 0 : 1));
  body->setAngularFactor(
      btVector3(f & FreezeRotationX ? 0 : 1, f & FreezeRotationY ? 0 : 1, f & FreezeRotationZ ? 0 : 1));
  // Bullet sweeps only a lone convex shape, here once a step moves it by a quarter of its
  // smallest size, which also keeps fast landings from sinking in.
  float ccd = 0.0f;
  if (rb.collisionMode_ == CollisionDetectionMode::Continuous && !a.solid.placeholder && a.solid.shape &&
      a.solid.shape->isConvex()) {
    btVector3 lo, hi;
    a.solid.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // Takes the smallest half extent: a unit box gives 0.5, hence a threshold of 0.125 and a swept
    // radius of 0.475, just inside the box. A value of 0 turns sweeping off.
    ccd = std::min({half.x(), half.y(), half.z()});
  }
  body->setCcdMotionThreshold(ccd * 0.25f);
  body->setCcdSweptSphereRadius(ccd * 0.95f);
}

// --- Joints --------------------------------------------------------------------------------

void PhysicsWorld::Impl::DetachJoints(const Actor& a) {
  for (auto& j : joints) {
    if (j->a != &a && j->b != &a) continue;
    if (j->constraint) world.removeConstraint(j->constraint.get());
    j->constraint.reset();
    j->a = j->b = nullptr;
    j->dirty = true;
  }
}

float PhysicsWorld::Impl::HingeSign() const {
  // Bullet's hinge angle is the turn of the body about the axis (tested); kept in one place.
  return 1.0f;
}

void PhysicsWorld::Impl::ApplyLimits(physics::JointRecord& j) {
  HingeJoint& h = *j.joint;
  if (!h.useLimits_) {
    j.constraint->setLimit(1.0f, -1.0f);  // an empty range: free
    return;
  }
  float lo = glm::radians(h.limits_.min), hi = glm::radians(h.limits_.max);
  // Reversing the direction also swaps the ends: -10 to 45 degrees becomes -45 to 10.
  if (HingeSign() < 0) std::tie(lo, hi) = std::pair(-hi, -lo);
  // A stop engages once passed, so a fast swing overshoots by about one step's turn; the strong
  // correction brings a loaded platform back onto its limit. Stiffer stops kick what rests on it.
  // Bullet's own bounce at a stop is lost in the following step: the world bounces it instead.
  j.constraint->setLimit(lo, hi, 0.9f, 0.9f, 0.0f);
}

// Makes the constraint once both ends are ready. If something is missing it returns with the
// record still dirty, so a later call can try again.
void PhysicsWorld::Impl::BuildJoint(physics::JointRecord& j) {
  HingeJoint* h = j.alive.get();
  if (!h) return;
  Rigidbody* rbA = h->gameObject().GetComponent<Rigidbody>();
  if (!rbA || rbA->world_ != &owner || !rbA->actor_ || !rbA->actor_->body() || !rbA->actor_->solid.inWorld)
    return;
  // The path is resolved from the topmost ancestor and cleared once found, so later rebuilds use
  // the stored body.
  if (!h->connectedPath_.empty()) {
    GameObject* root = &h->gameObject();
    while (root->parent()) root = root->parent();
    GameObject* target = root->FindPath(h->connectedPath_);
    Rigidbody* found = target ? target->GetComponent<Rigidbody>() : nullptr;
    if (!found) return;  // not there yet
    h->connectedBody_ = found;
    h->connectedPath_.clear();
  }
  Actor* a = rbA->actor_;
  Actor* b = nullptr;
  if (h->connected_) {
    Rigidbody* rbB = h->connectedBody_.get();
    if (!rbB || rbB == rbA || rbB->world_ != &owner || !rbB->actor_ || !rbB->actor_->body() ||
        !rbB->actor_->solid.inWorld)
      return;  // waits for its body; a destroyed one leaves the joint broken
    b = rbB->actor_;
  }
  // Frames are taken from the poses at the first build and then reused, so a rebuild does not
  // adopt whatever misalignment exists at that moment.
  if (!j.framesKnown) {
    glm::vec3 axis = glm::length(h->axis_) > 1e-6f ? glm::normalize(h->axis_) : glm::vec3(1, 0, 0);
    // The actor's frame has no scale, so the anchor is scaled here. Bullet's hinge turns about the
    // frame's z axis, hence the rotation from z to the joint's axis.
    Pose local{h->anchor_ * a->scale, glm::rotation(glm::vec3(0, 0, 1), axis)};
    Pose world{a->cur.position + a->cur.rotation * local.position, a->cur.rotation * local.rotation};
    j.frameA = local;
    if (b) {
      glm::quat inv = glm::inverse(b->cur.rotation);
      j.frameB = {inv * (world.position - b->cur.position), inv * world.rotation};
    } else {
      j.frameB = world;
    }
    j.framesKnown = true;
  }
  // Stored frames are relative to the actor's origin, but Bullet measures from the centre of mass:
  // an anchor at x = 1 with offset 0.25 becomes 0.75. Subtracting at each build follows an offset
  // changed by new colliders.
  btTransform frameA = physics::ToBt(Pose{j.frameA.position - a->solid.offset, j.frameA.rotation});
  btTransform frameB = b ? physics::ToBt(Pose{j.frameB.position - b->solid.offset, j.frameB.rotation})
                         : physics::ToBt(j.frameB);
  btRigidBody& bodyB = b ? *b->body() : btTypedConstraint::getFixedBody();
  j.constraint = std::make_unique<btHingeConstraint>(*a->body(), bodyB, frameA, frameB);
  ApplyLimits(j);
  // Bullet's second argument disables collision between the linked bodies, hence the negation.
  world.addConstraint(j.constraint.get(), !h->enableCollision_);
  a->body()->activate(true);
  // Remembers both actors so that DetachJoints finds this joint when either one leaves the world.
  j.a = a;
  j.b = b;
  j.dirty = false;
}

}  // namespace engine
