// Contact and trigger callbacks: begin, stay and end, both sides, and handlers that change the
// world while it delivers.
#include "engine/scene/layers.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

using ContactsTest = PhysicsScene;

TEST_F(ContactsTest, ATouchingPairBeginsOnceStaysEveryStepAndEndsOnce) {
  GameObject& floor = Floor();
  floor.SetLayer(layers::NameToLayer("Terrain Static"));
  auto& floorLog = floor.AddComponent<ContactLog>();
  GameObject& ball = Ball("ball", {0, 0.49f, 0});  // already touching
  auto& ballLog = ball.AddComponent<ContactLog>();

  Steps(10);
  EXPECT_EQ(ballLog.Count("enter"), 1);
  EXPECT_EQ(ballLog.Count("stay"), 9);
  EXPECT_EQ(ballLog.Count("exit"), 0);
  EXPECT_EQ(floorLog.Count("enter"), 1);
  EXPECT_EQ(floorLog.Count("stay"), 9);
  EXPECT_EQ(world.contactPairCount(), 1);

  const Collision& onBall = ballLog.entries.front().collision;
  EXPECT_EQ(onBall.gameObject, &floor);
  EXPECT_EQ(onBall.gameObject->layer(), layers::NameToLayer("Terrain Static"));
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.thisCollider, ball.GetComponent<Collider>());
  ASSERT_GE(onBall.contactCount, 1);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);  // away from the floor, towards the ball
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.02f);
  const Collision& onFloor = floorLog.entries.front().collision;
  EXPECT_EQ(onFloor.gameObject, &ball);
  EXPECT_EQ(onFloor.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
  // The floor holds the ball up: the impulse on the ball points up, on the floor down.
  EXPECT_GT(ballLog.entries.back().collision.impulse.y, 0.0f);
  EXPECT_LT(floorLog.entries.back().collision.impulse.y, 0.0f);

  ball.transform().SetPosition({0, 5, 0});  // game code lifts it away
  Steps(3);
  EXPECT_EQ(ballLog.Count("exit"), 1);
  EXPECT_EQ(floorLog.Count("exit"), 1);
  EXPECT_EQ(ballLog.Count("stay"), 9);
  EXPECT_EQ(world.contactPairCount(), 0);
}

TEST_F(ContactsTest, TwoBodiesTouchingEachOtherBothHearIt) {
  world.SetGravity({0, 0, 0});
  GameObject& a = Ball("a", {0, 0, 0});
  GameObject& b = Ball("b", {3, 0, 0});
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  for (GameObject* o : {&a, &b}) o->GetComponent<Collider>()->SetMaterial({.friction = 0, .bounciness = 1});
  a.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  Steps(30);
  ASSERT_EQ(logA.Count("enter"), 1);
  ASSERT_EQ(logB.Count("enter"), 1);
  EXPECT_EQ(logA.Count("exit"), 1);  // an elastic hit sends b off and stops a
  EXPECT_EQ(logB.Count("exit"), 1);
  const Collision& hit = logB.entries.front().collision;
  EXPECT_EQ(hit.rigidbody, a.GetComponent<Rigidbody>());
  // The other one's velocity minus this one's, as they met: a came at 5 along +x.
  EXPECT_NEAR(hit.relativeVelocity.x, 5.0f, 0.1f);
  EXPECT_GT(glm::dot(hit.relativeVelocity, hit.GetContact(0).normal), 0.0f);
  EXPECT_NEAR(b.GetComponent<Rigidbody>()->velocity().x, 5.0f, 0.25f);
  EXPECT_NEAR(a.GetComponent<Rigidbody>()->velocity().x, 0.0f, 0.25f);
}

TEST_F(ContactsTest, TriggerReportsABodyEnteringAndLeavingWithoutStoppingIt) {
  GameObject& gate = Box("gate", {0, 0, 0}, {4, 1, 4});
  gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto& gateLog = gate.AddComponent<ContactLog>();
  GameObject& ball = Ball("ball", {0, 3, 0});
  ball.SetTag("Player");
  auto& ballLog = ball.AddComponent<ContactLog>();

  Steps(60);  // falls through and out below
  EXPECT_LT(ball.transform().position().y, -2.0f);
  ASSERT_EQ(gateLog.Count("trigger enter"), 1);
  EXPECT_EQ(gateLog.Count("trigger exit"), 1);
  EXPECT_TRUE(gateLog.entries.front().other->CompareTag("Player"));
  EXPECT_EQ(ballLog.Count("trigger enter"), 1);
  EXPECT_EQ(ballLog.entries.front().other, &gate);
  EXPECT_EQ(gateLog.Count("enter") + gateLog.Count("stay"), 0);
}

TEST_F(ContactsTest, TriggerOnAChildOfAKinematicBodyReachesTheBodysObject) {
  // A pickup: kinematic body on the root, its trigger on a child.
  GameObject& coin = scene.CreateObject("coin");
  coin.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& coinLog = coin.AddComponent<ContactLog>();
  Box("Container", {0, 0, 0}, {1, 1, 1}, &coin).GetComponent<BoxCollider>()->SetIsTrigger(true);
  Floor().transform().SetPosition({0, -3, 0});  // static ground near it does not count as a body
  Ball("ball", {0, 2, 0});
  Steps(40);
  EXPECT_EQ(coinLog.Count("trigger enter"), 1);
  EXPECT_EQ(coinLog.entries.front().other->name(), "ball");
}

// A handler that removes an object while the world delivers: the survivor hears the end of the
// pair at once (only those of its components that heard the beginning), an object marked for
// destruction hears nothing more, and everything else goes on.
TEST_F(ContactsTest, HandlerMayDestroyOrCreateObjectsDuringDelivery) {
  struct Smasher : Component {
    void OnCollisionEnter(const Collision& c) override {
      if (c.gameObject->name() == "doomed")
        scene().DestroyImmediate(*c.gameObject);
      else if (c.gameObject->name() == "later")
        scene().Destroy(*c.gameObject);
      if (!spawned) {
        spawned = true;
        GameObject& o = scene().CreateObject("spawned");
        o.transform().SetPosition({-3, 0.5f, 0});
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>();
      }
    }
    bool spawned = false;
  };
  GameObject& floor = Floor();
  floor.AddComponent<Smasher>();
  auto& floorLog = floor.AddComponent<ContactLog>();
  GameObject& doomed = Ball("doomed", {0, 0.49f, 0});
  Ref<GameObject> doomedRef(doomed);
  GameObject& later = Ball("later", {2, 0.49f, 0});
  auto& laterLog = later.AddComponent<ContactLog>();
  GameObject& survivor = Ball("survivor", {4, 0.49f, 0});
  auto& survivorLog = survivor.AddComponent<ContactLog>();

  Steps(1);
  EXPECT_FALSE(doomedRef);
  // The floor's log comes after the smasher: the doomed ball's pair ended before it heard of it.
  ASSERT_EQ(floorLog.Count("enter"), 2);
  EXPECT_EQ(floorLog.entries[0].other, &later);
  EXPECT_EQ(floorLog.entries[1].other, &survivor);
  EXPECT_EQ(floorLog.Count("exit"), 0);
  EXPECT_EQ(laterLog.Count("enter"), 0);  // marked for destruction by the smasher
  EXPECT_EQ(survivorLog.Count("enter"), 1);

  scene.FlushDestroyed();  // the end of the frame: "later" goes and the floor hears it leave
  EXPECT_EQ(floorLog.Count("exit"), 1);

  Steps(5);
  EXPECT_EQ(survivorLog.Count("stay"), 5);
  GameObject* spawned = scene.Find("spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->transform().position().y, 0.5f, 0.02f);  // it joined the world
}

// Counts open contacts the way a game does (+1 on enter, -1 on exit): whatever handlers do, the
// count never goes below zero and is zero once nothing touches.
TEST_F(ContactsTest, OpenContactCountsStayExactWhileHandlersRemoveThings) {
  struct Counter : Component {  // contacts between a ball and a tile
    void OnCollisionEnter(const Collision& c) override { open += Counts(c); }
    void OnCollisionExit(const Collision& c) override {
      open -= Counts(c);
      lowest = std::min(lowest, open);
    }
    bool Counts(const Collision& c) const { return c.gameObject->name() != gameObject().name(); }
    int open = 0;
    int lowest = 0;
  };
  // Hides or destroys whatever it touches every few callbacks, before or after the counter runs.
  struct Chaos : Component {
    void OnCollisionEnter(const Collision& c) override { Act(c); }
    void OnCollisionStay(const Collision& c) override { Act(c); }
    void Act(const Collision& c) {
      if (++calls % 7 != 0) return;
      if (c.gameObject->name() == "tile")
        c.gameObject->SetActive(false);
      else if (calls % 3 == 0)
        scene().DestroyImmediate(*c.gameObject);
      else
        gameObject().SetActive(false);
    }
    int calls = 0;
  };
  std::vector<GameObject*> tiles;
  for (int i = 0; i < 6; ++i) {
    GameObject& t = Box("tile", {i * 1.0f, -0.5f, 0}, {1, 1, 1});
    if (i % 2) t.AddComponent<Chaos>();
    t.AddComponent<Counter>();
    tiles.push_back(&t);
  }
  std::vector<Ref<GameObject>> balls;
  for (int i = 0; i < 8; ++i) {
    GameObject& b = Ball("ball", {i * 0.7f, 0.6f + i * 0.3f, 0}, 0.4f);
    if (i % 2)
      b.AddComponent<Counter>(), b.AddComponent<Chaos>();
    else
      b.AddComponent<Chaos>(), b.AddComponent<Counter>();
    balls.emplace_back(b);
  }
  for (int round = 0; round < 6; ++round) {
    Steps(20);
    for (GameObject* t : tiles) t->SetActive(true);
    for (auto& b : balls)
      if (b) b->SetActive(true);
  }
  for (GameObject* t : tiles) t->SetActive(false);
  for (auto& b : balls) {
    if (b) {
      EXPECT_EQ(b->GetComponent<Counter>()->open, 0);
    }
  }
  for (GameObject* t : tiles) {
    t->SetActive(true);
    EXPECT_EQ(t->GetComponent<Counter>()->lowest, 0);
  }
  for (auto& b : balls) {
    if (b) {
      EXPECT_EQ(b->GetComponent<Counter>()->lowest, 0);
    }
  }
  int alive = 0;
  for (auto& b : balls) alive += bool(b);
  EXPECT_LT(alive, 8);  // the chaos did destroy some
}

TEST_F(ContactsTest, DeactivatingTheGroundEndsItsContactsAndDropsWhatRestsOnIt) {
  GameObject& ground = Floor();
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  auto& log = ball.AddComponent<ContactLog>();
  Steps(200);  // long enough to fall asleep
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  ASSERT_EQ(log.Count("enter"), 1);

  ground.SetActive(false);
  EXPECT_EQ(log.Count("exit"), 1);  // right away, not at the next step
  EXPECT_EQ(log.entries.back().other, &ground);
  Steps(20);
  EXPECT_LT(ball.transform().position().y, 0.0f);
  EXPECT_EQ(log.Count("exit"), 1);

  ball.transform().SetPosition({0, 0.5f, 0});
  ball.GetComponent<Rigidbody>()->SetVelocity({});
  ground.SetActive(true);
  Steps(2);
  EXPECT_EQ(log.Count("enter"), 2);
}

TEST_F(ContactsTest, CollidersOfOneBodyNeverTouchEachOtherAndKinematicsIgnoreStatics) {
  GameObject& body = Ball("body", {0, 5, 0});
  body.AddComponent<ContactLog>();
  Box("part", {0, 5.2f, 0}, {1, 1, 1}, &body);  // overlaps the sphere, same body
  GameObject& mover = Box("mover", {0, -0.5f, 0}, {2, 1, 2});
  mover.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& moverLog = mover.AddComponent<ContactLog>();
  Floor();  // overlaps the kinematic mover
  Steps(3);
  EXPECT_EQ(body.GetComponent<ContactLog>()->entries.size(), 0u);
  EXPECT_EQ(moverLog.entries.size(), 0u);
}

}  // namespace
}  // namespace engine::testing_physics
