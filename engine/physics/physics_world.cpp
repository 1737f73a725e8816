/*
 * Joins the components of a scene to a Bullet world and keeps the links between them in step.
 * Adding a collider or joint only records it, and most later changes just mark a part or joint as
 * dirty instead of rebuilding on the spot. Components hold plain pointers back to the world and to
 * their records; removal and the destructor of Impl clear these, so a component that outlives the
 * world does not reach into it. Raycast syncs first and then filters hits by trigger and layer.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using physics::Part;

// An object without a part, or a child without a collider, counts as the default material:
// friction 0.6, bounciness 0.
PhysicsMaterial MaterialAt(const btCollisionObject* object, int childIndex) {
  const Part* p = Part::Of(object);
  const Collider* c = p ? p->ColliderAt(childIndex) : nullptr;
  return c ? c->material() : PhysicsMaterial{};
}

// Each contact point takes the average of the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  // Bullet calls this only if one of the two objects carries the custom material flag. The child
  // index picks the collider inside a compound, so one body can have a different surface on each
  // of its colliders.
  PhysicsMaterial m0 = MaterialAt(w0->getCollisionObject(), index0);
  PhysicsMaterial m1 = MaterialAt(w1->getCollisionObject(), index1);
  cp.m_combinedFriction = 0.5f * (m0.friction + m1.friction);
  // Bounciness 1 against 0 gives 0.5.
  cp.m_combinedRestitution = 0.5f * (m0.bounciness + m1.bounciness);
  return true;
}

// Predictive contacts of fast bodies see whole objects only; they average too.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o, Scene& s) : owner(o), scene(s) {
  // These three hooks are globals of Bullet, shared by all worlds in the process. The functions
  // keep no state of a single world, so a second world setting them again changes nothing.
  gContactAddedCallback = CombineMaterials;
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(physics::ToBt(gravity));
  // Static objects are updated when they move, not every step.
  world.setForceUpdateAllAabbs(false);
  // Impacts slower than this do not bounce, which lets bouncy bodies come to rest.
  world.getSolverInfo().m_restitutionVelocityThreshold = 0.5f;
  // A fast ball stopped by a predictive contact still bounces.
  world.setApplySpeculativeContactRestitution(true);
}

PhysicsWorld::Impl::~Impl() {
  // Joints go before actors, because taking out a constraint still touches the two bodies it
  // refers to.
  for (auto& j : joints) {
    if (j->constraint) world.removeConstraint(j->constraint.get());
    if (HingeJoint* h = j->alive.get()) {
      h->world_ = nullptr;
      h->record_ = nullptr;
    }
  }
  for (auto& a : actors) {
    for (Part* p : {&a->solid, &a->trigger}) {
      if (p->inWorld) world.removeCollisionObject(p->object.get());
      // These references turn null when a collider dies, so dead ones are skipped. The world_ test
      // leaves alone a collider that belongs to another world by now.
      for (auto& ref : p->alive)
        if (Collider* c = ref.get(); c && c->world_ == &owner) {
          c->world_ = nullptr;
          c->part_ = nullptr;
        }
    }
    if (Rigidbody* rb = a->rbAlive.get(); rb && rb->world_ == &owner) {
      rb->world_ = nullptr;
      rb->actor_ = nullptr;
    }
  }
  // Colliders still waiting have no part, so world_ is all there is to clear.
  for (auto& ref : pending)
    if (Collider* c = ref.get(); c && c->world_ == &owner) c->world_ = nullptr;
  joints.clear();
  actors.clear();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(*this, scene)) {
  scene.SetService<PhysicsWorld>(this);
  // Whatever was enabled before the world existed joins now.
  std::vector<Component*> found;
  scene.ForEachObject([&](GameObject& o) {
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) found.push_back(c.get());
  });
  for (Component* c : found) {
    // The components were gathered before any is added, so the walk over the scene is finished by
    // now. The world_ tests skip those that have already joined.
    if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && !rb->world_) AddBody(*rb);
    if (auto* col = dynamic_cast<Collider*>(c); col && !col->world_) AddCollider(*col);
    if (auto* j = dynamic_cast<HingeJoint*>(c); j && !j->world_) AddJoint(*j);
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Another world may have registered itself since, and its entry must stay. The components are
  // unlinked afterwards, when impl_ is destroyed.
  if (impl_->scene.service<PhysicsWorld>() == this) impl_->scene.SetService<PhysicsWorld>(nullptr);
}

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::Interpolate(float alpha) { impl_->DoInterpolate(std::clamp(alpha, 0.0f, 1.0f)); }
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(physics::ToBt(gravity));
  // Bullet does not simulate sleeping bodies, so each dynamic one is woken; otherwise a resting
  // body would ignore the new gravity until something disturbed it.
  for (auto& a : impl_->actors) {
    btRigidBody* body = a->body();
    if (a->dead || !body || a->motion != physics::Motion::Dynamic) continue;
    impl_->ApplyBodySettings(*a);
    body->activate(true);
  }
}

Scene& PhysicsWorld::scene() const { return impl_->scene; }
long long PhysicsWorld::stepCount() const { return impl_->steps; }
int PhysicsWorld::colliderCount() const { return impl_->colliderCount; }
int PhysicsWorld::contactPairCount() const { return int(impl_->pairs.size()); }

// Actors that exist only for static colliders have no Rigidbody and are left out, as are dead ones
// still in the list.
int PhysicsWorld::bodyCount() const {
  return int(
      std::count_if(impl_->actors.begin(), impl_->actors.end(), [](auto& a) { return a->rb && !a->dead; }));
}

// --- Queries -------------------------------------------------------------------------------

namespace {

// Finds the closest collider along a ray in two stages. Placeholders and unwanted triggers are
// dropped as whole objects before their shapes are tested. Layers have to wait for the single hit,
// since the colliders of one compound may sit on objects with different layers.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, uint32_t layers, bool triggers)
      : ClosestRayResultCallback(from, to), layers_(layers), triggers_(triggers) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Part* p = Part::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return p && !p->placeholder && (triggers_ || !p->trigger);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports the index of the child in m_triangleIndex.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = Part::Of(r.m_collisionObject)->ColliderAt(child);
    // Layer 3 is tested against mask bit 8, and layer 33 wraps round to layer 1. Returning the
    // fraction unchanged turns the hit away, so the ray can still find what lies behind.
    if (!c || !(layers_ & (1u << (c->gameObject().layer() & 31)))) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  Collider* collider = nullptr;

 private:
  uint32_t layers_;
  bool triggers_;
};

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  float length = glm::length(direction);
  // Written as a negation so that a NaN distance is refused too. A direction of zero length could
  // not be normalised below.
  if (length <= 0 || !(maxDistance > 0)) return false;
  impl_->Sync();
  // An infinite range would give an end point that is not finite.
  maxDistance = std::min(maxDistance, 1e6f);
  glm::vec3 to = origin + direction / length * maxDistance;
  RayCallback cb(physics::ToBt(origin), physics::ToBt(to), layerMask, triggers == QueryTriggers::Collide);
  impl_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  if (hit) {
    hit->point = physics::ToGlm(cb.m_hitPointWorld);
    hit->normal = glm::normalize(physics::ToGlm(cb.m_hitNormalWorld));
    // The fraction counts along the capped ray: 0.25 of a 200 unit ray is 50, whatever the length
    // of the direction passed in.
    hit->distance = cb.m_closestHitFraction * maxDistance;
    hit->collider = cb.collider;
    hit->rigidbody = cb.collider->attachedRigidbody();
  }
  return true;
}

// --- Components joining and leaving --------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
  rb.world_ = this;
  auto& a = impl_->NewActor(rb.gameObject(), &rb);
  impl_->MarkDirty(a.solid);
  rb.actor_ = &a;
  impl_->newBodies.emplace_back(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.actor_) impl_->DestroyActor(*rb.actor_);
  rb.world_ = nullptr;
  rb.actor_ = nullptr;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
  if (!rb.actor_) return;
  impl_->MarkDirty(rb.actor_->solid);
  if (!rb.actor_->trigger.colliders.empty()) impl_->MarkDirty(rb.actor_->trigger);
}

void PhysicsWorld::UpdateBody(Rigidbody& rb) {
  physics::Actor* a = rb.actor_;
  // Only a body that is in the world and not waiting for a rebuild takes new settings in place.
  if (!a || !a->body() || !a->solid.inWorld || a->solid.dirty) return;
  impl_->ApplyBodySettings(*a);
  a->body()->activate(true);
}

// The collider only joins the waiting list here, and part_ stays null until it is placed. One that
// leaves and comes back, as in SetIsTrigger, gets a new serial higher than those handed out
// before.
void PhysicsWorld::AddCollider(Collider& c) {
  c.world_ = this;
  c.part_ = nullptr;
  c.child_ = -1;
  c.serial_ = impl_->nextSerial++;
  impl_->pending.emplace_back(c);
  ++impl_->colliderCount;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  // Contacts end first, while world_, part_ and child_ still describe the collider.
  impl_->EndContacts(c);
  if (physics::Part* p = c.part_) {
    // The slot is emptied, not erased, so the child indices of the part's other colliders stay
    // right.
    p->colliders[c.child_] = nullptr;
    p->alive[c.child_] = nullptr;
    --p->live;
    impl_->MarkDirty(*p);
    physics::Actor& a = *p->actor;
    // Without a Rigidbody an actor exists only for its colliders and goes with the last of them.
    // One with a Rigidbody stays until RemoveBody.
    if (!a.rb && a.solid.live == 0 && a.trigger.live == 0) impl_->DestroyActor(a);
  } else {
    // Not placed yet, so only the waiting entry goes, along with entries whose collider has died.
    std::erase_if(impl_->pending, [&](const Ref<Collider>& r) { return r.get() == &c || !r; });
  }
  c.world_ = nullptr;
  c.part_ = nullptr;
  c.child_ = -1;
  --impl_->colliderCount;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.part_) impl_->MarkDirty(*c.part_);
}

void PhysicsWorld::AddJoint(HingeJoint& j) {
  auto record = std::make_unique<physics::JointRecord>();
  record->joint = &j;
  // Turns null if the component dies, which the destructor of Impl relies on before it touches the
  // joint.
  record->alive = &j;
  j.record_ = record.get();
  j.world_ = this;
  impl_->joints.push_back(std::move(record));
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
  auto& joints = impl_->joints;
  auto it = std::find_if(joints.begin(), joints.end(), [&](auto& r) { return r.get() == j.record_; });
  if (it != joints.end()) {
    // Bullet keeps a plain pointer to the constraint, so it must let go before the erase destroys
    // it.
    if ((*it)->constraint) impl_->world.removeConstraint((*it)->constraint.get());
    joints.erase(it);
  }
  j.record_ = nullptr;
  j.world_ = nullptr;
}

void PhysicsWorld::JointChanged(HingeJoint& j, bool frames, bool rebuild) {
  physics::JointRecord* r = j.record_;
  if (!r) return;
  // Limits alone can change on the live constraint. The body is woken so that a resting one obeys
  // them.
  if (!frames && !rebuild && r->constraint) {
    impl_->ApplyLimits(*r);
    if (r->a && r->a->body()) r->a->body()->activate(true);
    return;
  }
  if (r->constraint) impl_->world.removeConstraint(r->constraint.get());
  r->constraint.reset();
  r->a = r->b = nullptr;
  // A change of enableCollision alone passes false here, so the frames already worked out are kept
  // for the next constraint.
  if (frames) r->framesKnown = false;
  r->dirty = true;
}

}  // namespace engine
