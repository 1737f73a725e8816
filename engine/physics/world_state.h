#pragma once
// Inside the physics world: what each body and static object became in Bullet, the joints, and
// the contact pairs. Only the physics sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
class Scene;
}

namespace engine::physics {

struct Actor;

enum class Motion { Static, Kinematic, Dynamic };

/// The colliders of one actor that share a Bullet object: its solid ones or its triggers.
struct Part {
  Actor* actor = nullptr;
  bool trigger = false;
  bool dirty = false;
  bool placeholder = false;  // a body without solid colliders: simulated, never touches
  bool inWorld = false;
  /// By child index; a removed collider leaves a null until the next rebuild.
  std::vector<Collider*> colliders;
  std::vector<Ref<Collider>> alive;  // the same, for teardown after the scene has gone
  /// Pose stamps of colliders below the actor's object, relative to it.
  std::vector<uint64_t> childStamps;
  int live = 0;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;  // a single shape, or the compound of `children`
  std::vector<std::unique_ptr<btCollisionShape>> children;
  /// Origin of the Bullet object in the actor's frame: the centre of mass of a body, or the
  /// centre of a lone collider.
  glm::vec3 offset{0.0f};

  Collider* ColliderAt(int childIndex) const;
  static Part* Of(const btCollisionObject* object) { return static_cast<Part*>(object->getUserPointer()); }
};

/// A Rigidbody, or a static object that has colliders.
struct Actor {
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> rbAlive;
  GameObject* anchor = nullptr;
  Ref<GameObject> anchorAlive;
  unsigned serial = 0;
  Motion motion = Motion::Static;
  Part solid, trigger;
  /// Object poses after the last two steps (equal when it did not move).
  Pose prev, cur;
  /// Pose stamp of the object after the world last placed it; another value means game code
  /// moved it.
  uint64_t stamp = 0;
  /// The object's chain of parents when the world last looked: a move leaves it, a re-parenting
  /// (which may change who owns the colliders) does not.
  uint64_t chain = 0;
  glm::vec3 scale{1.0f};
  glm::vec3 inertiaPerMass{0.1f};
  /// Velocity the body went into the last step with, for the contacts' relative velocity.
  glm::vec3 stepVelocity{0.0f};
  std::optional<Pose> kinematicTarget;
  bool showingInterpolated = false;
  bool dead = false;
  bool queued = false;  // in Impl::dirtyActors
  int depth = 0;

  btRigidBody* body() const { return rb ? static_cast<btRigidBody*>(solid.object.get()) : nullptr; }
};

struct JointRecord {
  HingeJoint* joint = nullptr;
  Ref<HingeJoint> alive;
  std::unique_ptr<btHingeConstraint> constraint;
  Actor* a = nullptr;
  Actor* b = nullptr;  // null: the world
  bool dirty = true;
  bool framesKnown = false;
  Pose frameA;  // in A's object frame
  Pose frameB;  // in B's object frame, or in the world
};

struct PairState {
  Collider* a = nullptr;  // the lower serial
  Collider* b = nullptr;
  bool trigger = false;
  bool enteredA = false;  // the side got its enter
  bool enteredB = false;
};

struct RawPoint {
  uint64_t key;
  Collider* a;
  Collider* b;
  ContactPoint point;  // towards a
  glm::vec3 impulseOnA;
};

struct ContactEvent {
  enum class Kind { Enter, Stay, Exit } kind = Kind::Enter;
  uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Ref<Collider> aAlive, bAlive;
  bool trigger = false;
  bool done = false;
  bool skipB = false;  // b already heard its exit
  int firstPoint = 0;  // into Impl::points, oriented towards a
  int pointCount = 0;
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  glm::vec3 impulseOnA{0.0f};
};

/// Lets the world decide which parts may touch.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// Exposes the predictive manifolds made for fast bodies, which are not contacts.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
    return m_predictiveManifolds;
  }
};

uint64_t PoseStamp(const GameObject& object, const GameObject* stopAt = nullptr);
uint64_t ChainStamp(const GameObject& object);
Pose WorldPose(const GameObject& object);
bool ShouldCollide(const Part& a, const Part& b);

}  // namespace engine::physics

namespace engine {

struct PhysicsWorld::Impl {
  using Actor = physics::Actor;
  using Part = physics::Part;
  using Pose = physics::Pose;

  Impl(PhysicsWorld& owner, Scene& scene);
  ~Impl();

  PhysicsWorld& owner;
  Scene& scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  physics::PairFilter filter;

  std::vector<std::unique_ptr<Actor>> actors;  // creation order; dead ones dropped at sync
  std::unordered_map<const GameObject*, Actor*> staticActors;
  std::vector<Actor*> bodyOrder;  // body actors, parents before children
  bool orderDirty = true;
  /// Static objects as a compact list: checking hundreds of them for moves every step must not
  /// walk the actors.
  struct StaticWatch {
    GameObject* anchor;
    uint64_t stamp;
    Actor* actor;
  };
  std::vector<StaticWatch> staticWatch;
  bool staticsDirty = true;
  std::vector<Actor*> dirtyActors;  // with a part to rebuild
  int deadActors = 0;
  std::vector<char> scratch;
  std::vector<const btCollisionObject*> wakeQueue;
  std::vector<Ref<Collider>> pending;     // waiting to be placed in a part
  std::vector<Ref<Rigidbody>> newBodies;  // to take over colliders below them
  std::vector<std::unique_ptr<physics::JointRecord>> joints;
  unsigned nextSerial = 1;
  int colliderCount = 0;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool locked = false;
  long long steps = 0;

  // Contacts.
  std::map<uint64_t, physics::PairState> pairs;
  std::vector<physics::ContactEvent> events;
  std::vector<ContactPoint> points;
  std::vector<physics::RawPoint> raw;
  bool dispatching = false;
  /// The side the dispatch is delivering to right now, so a handler that ends this very pair
  /// can be answered exactly.
  struct Delivery {
    physics::ContactEvent* event = nullptr;
    bool toA = false;
    bool aborted = false;
    std::vector<Component*> called;
  } current;

  // world_sync.cpp
  void Sync();
  Actor* FindOwner(const Collider& c) const;
  Actor* StaticActorFor(GameObject& object);
  Actor& NewActor(GameObject& anchor, Rigidbody* rb);
  void Place(Collider& c);
  void Detach(Collider& c);
  void Teleport(Actor& a, const Pose& pose);
  void DestroyActor(Actor& a);
  void RefreshBodyOrder();
  void RefreshLists();
  void MarkDirty(Part& p);
  void Moved(Actor& a, uint64_t stamp);
  void WriteBack();
  void WritePose(Actor& a, const Pose& pose);
  void DoInterpolate(float alpha);

  // world_build.cpp
  void BuildPart(Actor& a, Part& p);
  void RemoveFromWorld(Actor& a, Part& p);
  void ApplyBodySettings(Actor& a);
  void WakeTouching(const btCollisionObject* object);
  /// Wakes, in one pass over the contacts, the bodies touching the objects teleported since
  /// the last step.
  void FlushWakes();
  void DetachJoints(const Actor& a);
  void BuildJoint(physics::JointRecord& j);
  void ApplyLimits(physics::JointRecord& j);
  void BounceAtLimits(float dt);
  float HingeSign() const;

  // world_step.cpp
  void Step(float dt);
  void PrepareBodies(float dt);

  // world_contacts.cpp
  void ScanContacts();
  void Dispatch();
  void EndContacts(Collider& c);
  void Deliver(physics::ContactEvent& e, bool toA);
  void EndCurrent(Collider& leaving);
  /// `only`: just these components of the survivor's objects; `skip`: all but these.
  void DeliverExit(Collider& survivor, Collider& leaving, bool trigger,
                   const std::vector<Component*>* only = nullptr,
                   const std::vector<Component*>* skip = nullptr);
  static glm::vec3 StepVelocity(const Collider& c);
};

}  // namespace engine
