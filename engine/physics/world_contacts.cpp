// Contacts: the touching pairs found in the dispatcher's manifolds after each step, compared
// with the pairs open before it, and delivered to both sides once the step is over.
#include <algorithm>
#include <array>

#include "engine/physics/world_state.h"
#include "engine/scene/game_object.h"

namespace engine {

using physics::ContactEvent;
using physics::PairState;
using physics::Part;

namespace {

// Collision callbacks reach the active and enabled components of the collider's object and,
// when it differs, of its body's object. Objects being destroyed hear nothing.
bool Doomed(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->isDestroying()) return true;
  return false;
}

// The receivers, taken before any is called: a handler may add or remove components.
class Receivers {
 public:
  // The collider's own object comes first, so its components hear before those of the body's
  // object. A body on that same object is skipped, or its components would each be called twice.
  explicit Receivers(Collider& self) {
    Add(&self.gameObject());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
      Add(&rb->gameObject());
  }
  template <class Fn>
  void Each(Fn&& fn) {
    // Each entry is looked at again just before its call, because an earlier handler may have
    // destroyed or disabled it since it was collected.
    for (int i = 0; i < count_; ++i)
      if (Component* c = At(i).get(); c && c->isActiveAndEnabled()) fn(*c);
  }

 private:
  void Add(GameObject* o) {
    if (!o->activeInHierarchy() || Doomed(*o)) return;
    for (auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      // Eight references fit without a heap allocation. The ninth arrives with count_ at 8 and
      // goes to more_[0], where At looks for it as 8 - kInline.
      if (count_ < kInline)
        inline_[count_] = c.get();
      else
        more_.emplace_back(c.get());
      ++count_;
    }
  }
  Ref<Component>& At(int i) { return i < kInline ? inline_[i] : more_[i - kInline]; }

  static constexpr int kInline = 8;
  std::array<Ref<Component>, kInline> inline_;
  std::vector<Ref<Component>> more_;
  int count_ = 0;
};

template <class Fn>
void ForEachReceiver(Collider& self, Fn&& fn) {
  Receivers(self).Each(fn);
}

}  // namespace

// Static objects, and colliders not placed in a part, count as standing still. For a dynamic body
// this is the speed it took into the step, before the solver changed it in the impact.
glm::vec3 PhysicsWorld::Impl::StepVelocity(const Collider& c) {
  const Part* p = c.part_;
  return p && p->actor->rb ? p->actor->stepVelocity : glm::vec3(0.0f);
}

// Works in two passes: usable manifold points are flattened into raw and sorted by pair, then raw
// is walked beside pairs, a map ordered by the same key. No handler runs here, so both can be
// changed freely.
void PhysicsWorld::Impl::ScanContacts() {
  events.clear();
  points.clear();
  raw.clear();
  const auto& predictive = world.predictiveManifolds();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    // findLinearSearch returns the array's size when nothing matches, so a smaller index means the
    // manifold is predictive. A manifold can exist without points, and then it is no touch.
    if (n == 0 || predictive.findLinearSearch(m) < predictive.size()) continue;
    const Part* p0 = Part::Of(m->getBody0());
    const Part* p1 = Part::Of(m->getBody1());
    if (!p0 || !p1) continue;
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* c0 = p0->ColliderAt(pt.m_index0);
      Collider* c1 = p1->ColliderAt(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Bullet may give the two bodies in either order. Putting the lower serial first keeps A and
      // B the same from step to step, and the normal is negated along with the swap.
      bool swap = c0->serial_ > c1->serial_;
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      // Bullet's normal points from body 1 to body 0.
      glm::vec3 towardsA = physics::ToGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
      ContactPoint cp;
      cp.point = physics::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = towardsA;
      // Negative while the shapes overlap. Points with a small positive gap are kept too, as
      // nothing here filters on distance.
      cp.separation = pt.getDistance();
      cp.thisCollider = a;
      cp.otherCollider = b;
      // Serials 3 and 7 give 3 * 2^32 + 7 whichever body came first, so points of one pair from
      // several manifolds sort next to each other.
      raw.push_back({(uint64_t(a->serial_) << 32) | b->serial_, a, b, cp, towardsA * pt.getAppliedImpulse()});
    }
  }
  std::stable_sort(raw.begin(), raw.end(),
                   [](const physics::RawPoint& x, const physics::RawPoint& y) { return x.key < y.key; });

  // The returned reference holds only until the next emplace_back, so the loop below makes at most
  // one event per pass and fills it before moving on. firstPoint is read before the pair's own
  // points are appended.
  auto event = [&](ContactEvent::Kind kind, uint64_t key, Collider* a, Collider* b,
                   bool trigger) -> ContactEvent& {
    ContactEvent& e = events.emplace_back();
    e.kind = kind;
    e.key = key;
    e.a = a;
    e.b = b;
    e.aAlive = a;
    e.bAlive = b;
    e.trigger = trigger;
    e.firstPoint = int(points.size());
    e.velocityA = StepVelocity(*a);
    e.velocityB = StepVelocity(*b);
    return e;
  };

  // Merge the touching pairs, in key order, with the pairs open before.
  auto open = pairs.begin();
  size_t r = 0;
  while (r < raw.size() || open != pairs.end()) {
    // With solid pairs 10 and 20 open and raw keys 10, 10, 30: 10 matches and stays, 20 is below
    // 30 and exits, then 30 enters with `open` at the end.
    if (open != pairs.end() && (r == raw.size() || open->first < raw[r].key)) {
      PairState s = open->second;
      event(ContactEvent::Kind::Exit, open->first, s.a, s.b, s.trigger);
      open = pairs.erase(open);
      continue;
    }
    uint64_t key = raw[r].key;
    Collider* a = raw[r].a;
    Collider* b = raw[r].b;
    bool trigger = a->isTrigger() || b->isTrigger();
    bool known = open != pairs.end() && open->first == key;
    // The new entry lands just before `open`, which still marks the next older pair and so is not
    // advanced below. The entered flags stay false until Dispatch reaches each side.
    if (!known) pairs.emplace_hint(open, key, PairState{a, b, trigger, false, false});
    ContactEvent* e = nullptr;
    if (!known)
      e = &event(ContactEvent::Kind::Enter, key, a, b, trigger);
    else if (!trigger)
      e = &event(ContactEvent::Kind::Stay, key, a, b, trigger);
    for (; r < raw.size() && raw[r].key == key; ++r) {
      // A trigger pair that was already open makes no event, but its points must still be consumed
      // or `r` would never pass this key.
      if (!e) continue;
      // Points beyond kMaxContacts still add to the impulse, so the total stays whole when the
      // list is cut.
      e->impulseOnA += raw[r].impulseOnA;
      if (e->pointCount < Collision::kMaxContacts) {
        points.push_back(raw[r].point);
        ++e->pointCount;
      }
    }
    if (known) ++open;
  }
}

// Turns the stored event to one side's point of view and calls that side's components. `current`
// is set before the first call because EndContacts reads it when a handler removes either
// collider.
void PhysicsWorld::Impl::Deliver(ContactEvent& e, bool toA) {
  Collider* self = toA ? e.a : e.b;
  Collider* other = toA ? e.b : e.a;
  current = {&e, toA, false, {}};
  Collision col;
  if (!e.trigger) {
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other->gameObject();
    col.thisCollider = self;
    // Other minus self: if A falls at (0, -3, 0) onto a still B, A is told (0, 3, 0) and B (0, -3,
    // 0).
    col.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    col.impulse = toA ? e.impulseOnA : -e.impulseOnA;
    col.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
      ContactPoint cp = points[e.firstPoint + i];
      if (!toA) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
      col.contacts[i] = cp;
    }
  }
  ForEachReceiver(*self, [&](Component& c) {
    if (current.aborted || !e.aAlive || !e.bAlive) return;
    // Listed before its own call, so a component that ends the pair from inside its handler counts
    // as having heard of it.
    current.called.push_back(&c);
    using Kind = ContactEvent::Kind;
    if (e.trigger) {
      if (e.kind == Kind::Enter)
        c.OnTriggerEnter(*other);
      else if (e.kind == Kind::Exit)
        c.OnTriggerExit(*other);
      return;
    }
    switch (e.kind) {
      case Kind::Enter:
        c.OnCollisionEnter(col);
        break;
      case Kind::Stay:
        c.OnCollisionStay(col);
        break;
      case Kind::Exit:
        c.OnCollisionExit(col);
        break;
    }
  });
  current = {};
}

void PhysicsWorld::Impl::Dispatch() {
  // While this is set Step returns at once, so the event list is not rebuilt under the loop and
  // `e` stays valid.
  dispatching = true;
  for (size_t i = 0; i < events.size(); ++i) {
    ContactEvent& e = events[i];
    if (e.done) continue;
    // Marked before delivery, so an EndContacts call made by a handler does not send this exit
    // again.
    e.done = true;
    if (!e.aAlive || !e.bAlive) continue;
    if (e.kind == ContactEvent::Kind::Exit) {
      Deliver(e, true);
      if (!e.skipB && e.aAlive && e.bAlive) Deliver(e, false);
      continue;
    }
    // A handler may end the pair (by removing one of its colliders) before the other side hears.
    auto it = pairs.find(e.key);
    if (it == pairs.end()) continue;
    // EndContacts later uses this flag to tell whether A is owed an exit. The handler may erase
    // the entry, so the pair is looked up again after the call.
    it->second.enteredA = true;
    Deliver(e, true);
    it = pairs.find(e.key);
    if (it == pairs.end() || !e.aAlive || !e.bAlive) continue;
    it->second.enteredB = true;
    Deliver(e, false);
  }
  events.clear();
  points.clear();
  dispatching = false;
}

void PhysicsWorld::Impl::DeliverExit(Collider& survivor, Collider& leaving, bool trigger,
                                     const std::vector<Component*>* only,
                                     const std::vector<Component*>* skip) {
  // A handler may destroy the leaving collider; the check in the loop then spares the remaining
  // components a dangling reference.
  Ref<Collider> leavingAlive(leaving);
  Collision col;
  if (!trigger) {
    col.collider = &leaving;
    col.rigidbody = leaving.attachedRigidbody();
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &leaving.gameObject();
    col.thisCollider = &survivor;
    col.relativeVelocity = StepVelocity(leaving) - StepVelocity(survivor);
  }
  auto listed = [](const std::vector<Component*>* list, Component& c) {
    return std::find(list->begin(), list->end(), &c) != list->end();
  };
  ForEachReceiver(survivor, [&](Component& c) {
    if (!leavingAlive || (only && !listed(only, c)) || (skip && listed(skip, c))) return;
    if (trigger)
      c.OnTriggerExit(leaving);
    else
      c.OnCollisionExit(col);
  });
}

void PhysicsWorld::Impl::EndCurrent(Collider& leaving) {
  // The pair being delivered ends: the survivor's components that heard of it (all of them,
  // but for an enter only those already called) get its exit; the rest of the delivery stops.
  ContactEvent& e = *current.event;
  bool leavingIsA = e.a == &leaving;
  Collider& survivor = leavingIsA ? *e.b : *e.a;
  bool survivorIsCurrent = current.toA != leavingIsA;
  current.aborted = true;
  std::vector<Component*> called = current.called;
  // ScanContacts already dropped this pair. A survivor in mid-delivery has its remaining
  // components told now. If A leaves during its own turn, B has heard nothing and is told in full;
  // if B leaves during its turn, A has already heard.
  if (e.kind == ContactEvent::Kind::Exit) {
    if (survivorIsCurrent)
      DeliverExit(survivor, leaving, e.trigger, nullptr, &called);
    else if (current.toA)
      DeliverExit(survivor, leaving, e.trigger);
    e.skipB = true;
    return;
  }
  pairs.erase(e.key);
  // After a stay both sides know the pair. After an enter, a survivor whose turn it is not is owed
  // an exit only if it is A, told before B.
  if (e.kind == ContactEvent::Kind::Stay || !survivorIsCurrent) {
    if (e.kind == ContactEvent::Kind::Stay || !current.toA) DeliverExit(survivor, leaving, e.trigger);
  } else {
    DeliverExit(survivor, leaving, e.trigger, &called);
  }
}

void PhysicsWorld::Impl::EndContacts(Collider& c) {
  if (dispatching && current.event && !current.aborted && (current.event->a == &c || current.event->b == &c))
    EndCurrent(c);
  // Exits this step found but not yet delivered go out now, while `c` still exists.
  if (dispatching) {
    for (size_t i = 0; i < events.size(); ++i) {
      ContactEvent& e = events[i];
      if (e.done || e.kind != ContactEvent::Kind::Exit || (e.a != &c && e.b != &c)) continue;
      e.done = true;
      Collider* other = e.a == &c ? e.b : e.a;
      if ((e.a == &c ? e.bAlive : e.aAlive)) DeliverExit(*other, c, e.trigger);
    }
  }
  // Keys are gathered first because exit handlers can end other pairs and invalidate a map
  // iterator. Each key is looked up again and erased before its handlers run, so a nested call
  // cannot repeat it.
  std::vector<uint64_t> keys;
  for (auto& [key, s] : pairs)
    if (s.a == &c || s.b == &c) keys.push_back(key);
  for (uint64_t key : keys) {
    auto it = pairs.find(key);
    if (it == pairs.end()) continue;
    PairState s = it->second;
    pairs.erase(it);
    bool cIsA = s.a == &c;
    Collider* other = cIsA ? s.b : s.a;
    if (cIsA ? s.enteredB : s.enteredA) DeliverExit(*other, c, s.trigger);
  }
}

}  // namespace engine
