// Keeping the world in step with the scene: which part each collider belongs to, objects moved
// by game code, and writing simulated poses back to the transforms.
#include <algorithm>

#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::physics {

uint64_t PoseStamp(const GameObject& object, const GameObject* stopAt) {
  // Versions only grow, so any change of a local pose along the chain, or a new chain, shows.
  uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = &object; o && o != stopAt; o = o->parent()) {
    h = (h ^ o->transform().version()) * 1099511628211ull;
    h = (h ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
  }
  return h;
}

uint64_t ChainStamp(const GameObject& object) {
  uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = &object; o; o = o->parent())
    h = (h ^ reinterpret_cast<uintptr_t>(o)) * 1099511628211ull;
  return h;
}

Pose WorldPose(const GameObject& object) {
  return {object.transform().position(), object.transform().rotation()};
}

Collider* Part::ColliderAt(int childIndex) const {
  // A lone shape reports no child index.
  if (childIndex < 0 || childIndex >= int(colliders.size()))
    return colliders.size() == 1 ? colliders[0] : nullptr;
  return colliders[childIndex];
}

}  // namespace engine::physics

namespace engine {

using physics::Actor;
using physics::Part;
using physics::Pose;

PhysicsWorld::Impl::Actor* PhysicsWorld::Impl::FindOwner(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
    Rigidbody* rb = o->GetComponent<Rigidbody>();
    if (rb && rb->world_ == &owner && rb->actor_ && !rb->actor_->dead) return rb->actor_;
  }
  return nullptr;
}

PhysicsWorld::Impl::Actor& PhysicsWorld::Impl::NewActor(GameObject& anchor, Rigidbody* rb) {
  auto owned = std::make_unique<Actor>();
  Actor& a = *owned;
  a.rb = rb;
  a.rbAlive = rb;
  a.anchor = &anchor;
  a.anchorAlive = &anchor;
  a.serial = nextSerial++;
  a.motion = !rb                 ? physics::Motion::Static
             : rb->isKinematic() ? physics::Motion::Kinematic
                                 : physics::Motion::Dynamic;
  a.solid.actor = &a;
  a.trigger.actor = &a;
  a.trigger.trigger = true;
  a.cur = a.prev = physics::WorldPose(anchor);
  a.stamp = physics::PoseStamp(anchor);
  a.chain = physics::ChainStamp(anchor);
  a.scale = anchor.transform().lossyScale();
  actors.push_back(std::move(owned));
  if (rb)
    orderDirty = true;
  else
    staticsDirty = true;
  return a;
}

PhysicsWorld::Impl::Actor* PhysicsWorld::Impl::StaticActorFor(GameObject& object) {
  auto it = staticActors.find(&object);
  if (it != staticActors.end() && !it->second->dead && it->second->anchorAlive.get() == &object)
    return it->second;
  Actor& a = NewActor(object, nullptr);
  staticActors[&object] = &a;
  return &a;
}

void PhysicsWorld::Impl::Place(Collider& c) {
  Actor* a = FindOwner(c);
  if (!a) a = StaticActorFor(c.gameObject());
  Part& p = c.isTrigger() ? a->trigger : a->solid;
  c.part_ = &p;
  c.child_ = int(p.colliders.size());
  p.colliders.push_back(&c);
  p.alive.emplace_back(c);
  p.childStamps.push_back(0);
  ++p.live;
  MarkDirty(p);
}

void PhysicsWorld::Impl::Detach(Collider& c) {
  if (Part* p = c.part_) {
    p->colliders[c.child_] = nullptr;
    p->alive[c.child_] = nullptr;
    --p->live;
    MarkDirty(*p);
  }
  c.part_ = nullptr;
  c.child_ = -1;
  pending.emplace_back(c);
}

void PhysicsWorld::Impl::Teleport(Actor& a, const Pose& pose) {
  a.prev = a.cur = pose;
  a.showingInterpolated = false;
  for (Part* p : {&a.solid, &a.trigger}) {
    if (!p->inWorld || p->dirty) continue;  // a rebuild places it anyway
    wakeQueue.push_back(p->object.get());
    btTransform t = physics::ToBt(physics::Offset(pose, p->offset));
    if (btRigidBody* body = btRigidBody::upcast(p->object.get())) {
      body->setCenterOfMassTransform(t);  // also the start of a kinematic body's next move
      if (a.motion == physics::Motion::Dynamic) body->activate(true);
    } else {
      p->object->setWorldTransform(t);
    }
    world.updateSingleAabb(p->object.get());
    // Contacts cached where it stood would follow it to its new place and push it back out from
    // ground it no longer touches; the next step finds its real contacts afresh.
    if (btBroadphaseProxy* proxy = p->object->getBroadphaseHandle())
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world.getDispatcher());
  }
}

void PhysicsWorld::Impl::DestroyActor(Actor& a) {
  if (a.dead) return;
  for (Part* p : {&a.solid, &a.trigger}) {
    RemoveFromWorld(a, *p);
    for (auto& ref : p->alive)
      if (Collider* c = ref.get(); c && c->part_ == p) Detach(*c);
    p->object.reset();
    p->shape.reset();
    p->children.clear();
  }
  if (!a.rb) {
    auto it = staticActors.find(a.anchor);
    if (it != staticActors.end() && it->second == &a) staticActors.erase(it);
  } else if (Rigidbody* rb = a.rbAlive.get(); rb && rb->actor_ == &a) {
    rb->actor_ = nullptr;
  }
  a.dead = true;
  ++deadActors;
  if (a.queued) {
    std::erase(dirtyActors, &a);
    a.queued = false;
  }
  if (a.rb)
    orderDirty = true;
  else
    staticsDirty = true;
}

void PhysicsWorld::Impl::Moved(Actor& a, uint64_t stamp) {
  a.stamp = stamp;
  // Game code moving an object every frame is common; re-parenting it is not.
  if (uint64_t chain = physics::ChainStamp(*a.anchor); chain != a.chain) {
    a.chain = chain;
    if (a.rb) orderDirty = true;
    for (Part* p : {&a.solid, &a.trigger})
      for (Collider* c : p->colliders)
        if (c && FindOwner(*c) != &a) Detach(*c);
  }
  glm::vec3 scale = a.anchor->transform().lossyScale();
  if (scale != a.scale) {
    a.scale = scale;
    MarkDirty(a.solid);
    MarkDirty(a.trigger);
  }
  Pose pose = physics::WorldPose(*a.anchor);
  if (!(pose == a.cur)) Teleport(a, pose);
}

void PhysicsWorld::Impl::MarkDirty(Part& p) {
  p.dirty = true;
  if (!p.actor->queued) {
    p.actor->queued = true;
    dirtyActors.push_back(p.actor);
  }
}

void PhysicsWorld::Impl::RefreshLists() {
  if (deadActors > 0) {
    std::erase_if(actors, [](const std::unique_ptr<Actor>& a) { return a->dead; });
    deadActors = 0;
  }
  if (orderDirty) RefreshBodyOrder();
  if (staticsDirty) {
    staticWatch.clear();
    for (auto& a : actors)
      if (!a->rb) staticWatch.push_back({a->anchor, a->stamp, a.get()});
    staticsDirty = false;
  }
}

void PhysicsWorld::Impl::Sync() {
  // A live actor's object is alive: its colliders and body leave the world before it goes.
  if (locked) return;
  RefreshLists();

  // New bodies take over the colliders below them that belonged to a static object or an
  // ancestor's body.
  for (auto& ref : newBodies) {
    Rigidbody* rb = ref.get();
    if (!rb || rb->world_ != &owner || !rb->actor_) continue;
    std::vector<Collider*> below;
    rb->gameObject().GetComponentsInChildren<Collider>(below);
    for (Collider* c : below)
      if (c->world_ == &owner && c->part_ && c->part_->actor != rb->actor_ && FindOwner(*c) == rb->actor_)
        Detach(*c);
  }
  newBodies.clear();

  // Objects moved, scaled or re-parented by game code since the world last placed them.
  for (auto& w : staticWatch) {
    uint64_t stamp = physics::PoseStamp(*w.anchor);
    if (stamp == w.stamp) continue;
    w.stamp = stamp;
    Moved(*w.actor, stamp);
  }
  for (size_t i = 0; i < bodyOrder.size(); ++i) {
    Actor& a = *bodyOrder[i];
    if (a.dead) continue;
    if (uint64_t stamp = physics::PoseStamp(*a.anchor); stamp != a.stamp) Moved(a, stamp);
    for (Part* p : {&a.solid, &a.trigger}) {
      for (size_t k = 0; k < p->colliders.size(); ++k) {
        Collider* c = p->colliders[k];
        if (!c || &c->gameObject() == a.anchor) continue;
        uint64_t rel = physics::PoseStamp(c->gameObject(), a.anchor);
        if (rel == p->childStamps[k]) continue;
        if (FindOwner(*c) != &a) {
          Detach(*c);
        } else {
          p->childStamps[k] = rel;
          MarkDirty(*p);
        }
      }
    }
  }

  auto waiting = std::move(pending);
  pending.clear();
  for (auto& ref : waiting)
    if (Collider* c = ref.get(); c && c->world_ == &owner && !c->part_) Place(*c);

  auto rebuild = std::move(dirtyActors);
  dirtyActors.clear();
  for (Actor* a : rebuild) {
    a->queued = false;
    if (a->solid.dirty) BuildPart(*a, a->solid);
    if (a->trigger.dirty) BuildPart(*a, a->trigger);
    if (!a->rb && a->solid.live == 0 && a->trigger.live == 0) DestroyActor(*a);
  }

  for (auto& j : joints)
    if (j->dirty) BuildJoint(*j);
  RefreshLists();
}

void PhysicsWorld::Impl::RefreshBodyOrder() {
  bodyOrder.clear();
  for (auto& a : actors) {
    if (a->dead || !a->rb) continue;
    a->depth = 0;
    for (const GameObject* o = a->anchor->parent(); o; o = o->parent()) ++a->depth;
    bodyOrder.push_back(a.get());
  }
  std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                   [](Actor* x, Actor* y) { return x->depth < y->depth; });
  orderDirty = false;
}

void PhysicsWorld::Impl::WritePose(Actor& a, const Pose& pose) {
  a.anchor->transform().SetPositionAndRotation(pose.position, pose.rotation);
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first, so a body below a moved body is written after it and keeps its own pose.
  for (Actor* a : bodyOrder) {
    btRigidBody* body = a->body();
    if (a->dead || !body) continue;
    bool moved = false;
    a->prev = a->cur;
    if (a->motion == physics::Motion::Kinematic) {
      if (a->kinematicTarget) {
        a->cur = *a->kinematicTarget;
        a->kinematicTarget.reset();
        moved = !(a->cur == a->prev);
      }
      a->stepVelocity = physics::ToGlm(body->getLinearVelocity());
    } else if (body->isActive()) {
      Pose p = physics::ToPose(body->getWorldTransform());
      p.position -= p.rotation * a->solid.offset;
      a->cur = p;
      moved = !(p == a->prev);
    }
    bool carried = physics::PoseStamp(*a->anchor) != a->stamp;
    if (moved || carried) {
      WritePose(*a, a->cur);
      a->stamp = physics::PoseStamp(*a->anchor);
      a->showingInterpolated = false;
    }
    if (moved && a->trigger.inWorld)
      a->trigger.object->setWorldTransform(physics::ToBt(physics::Offset(a->cur, a->trigger.offset)));
  }
}

void PhysicsWorld::Impl::DoInterpolate(float alpha) {
  // A body whose transform game code moved since is left alone: the next step teleports it.
  scratch.assign(bodyOrder.size(), 0);
  for (size_t i = 0; i < bodyOrder.size(); ++i) {
    Actor* a = bodyOrder[i];
    scratch[i] = a->dead || physics::PoseStamp(*a->anchor) != a->stamp;
  }
  for (size_t i = 0; i < bodyOrder.size(); ++i) {
    if (scratch[i]) continue;
    Actor& a = *bodyOrder[i];
    bool carried = physics::PoseStamp(*a.anchor) != a.stamp;  // a parent was just written
    if (a.rb->interpolation() == RigidbodyInterpolation::Interpolate && !(a.prev == a.cur)) {
      WritePose(a, {glm::mix(a.prev.position, a.cur.position, alpha),
                    glm::slerp(a.prev.rotation, a.cur.rotation, alpha)});
      a.showingInterpolated = true;
    } else if (a.showingInterpolated || carried) {
      WritePose(a, a.cur);
      a.showingInterpolated = false;
    } else {
      continue;
    }
    a.stamp = physics::PoseStamp(*a.anchor);
  }
}

}  // namespace engine
