#include "engine/physics/colliders.h"

#include "engine/math/euler.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

using CollidersTest = PhysicsScene;

// Where each shape comes to rest on a floor whose top is at 0 tells its size was honoured.
TEST_F(CollidersTest, ShapesRestAtTheirScaledSize) {
  struct Case {
    std::string label;
    std::function<void(Scene&, GameObject&)> make;
    glm::vec3 scale;
    float restY;
  };
  std::vector<Case> cases = {
      {"sphere",
       [](Scene&, GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); },
       {1, 1, 1},
       0.5f},
      {"sphere scaled by its largest axis",
       [](Scene&, GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.5f); },
       {1, 2, 1.5f},
       1.0f},
      {"box",
       [](Scene&, GameObject& o) {
         o.AddComponent<BoxCollider>().SetSize({1, 0.4f, 1});
       },
       {1, 1, 1},
       0.2f},
      {"box scaled",
       [](Scene&, GameObject& o) {
         o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
       },
       {2, 3, 2},
       1.5f},
      {"box with an offset centre",
       [](Scene&, GameObject& o) {
         auto& b = o.AddComponent<BoxCollider>();
         b.SetSize({1, 1, 1});
         b.SetCenter({0, 1, 0});
       },
       {1, 1, 1},
       -0.5f},
      {"standing cylinder",
       [](Scene&, GameObject& o) {
         auto& c = o.AddComponent<CylinderCollider>();
         c.SetRadius(0.5f);
         c.SetHeight(3);
       },
       {1, 1, 1},
       1.5f},
      {"lying capsule",
       [](Scene&, GameObject& o) {
         auto& c = o.AddComponent<CapsuleCollider>();
         c.SetDirection(2);
         c.SetRadius(0.3f);
         c.SetHeight(2);
       },
       {1, 1, 1},
       0.3f},
      {"two boxes on one body, one on a child",
       [](Scene& s, GameObject& o) {
         o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
         GameObject& low = s.CreateObject("low", &o);
         low.transform().SetLocalPosition({0, -1, 0});
         low.AddComponent<BoxCollider>().SetSize({2, 1, 2});
       },
       {1, 1, 1},
       1.5f},
  };
  for (auto& c : cases) {
    Scene s;
    PhysicsWorld w(s);
    GameObject& floor = s.CreateObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    GameObject& o = s.CreateObject(c.label);
    o.transform().SetPosition({0, 4, 0});
    o.transform().SetLocalScale(c.scale);
    o.AddComponent<Rigidbody>();
    c.make(s, o);
    for (int i = 0; i < 200; ++i) w.Step(kStep);
    EXPECT_NEAR(o.transform().position().y, c.restY, 0.03f) << c.label;
  }
}

TEST_F(CollidersTest, StaticCollidersFollowTheirObjectAndABodyAddedLaterTakesThemOver) {
  GameObject& ledge = Box("ledge", {0, -0.5f, 0}, {4, 1, 4});
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Steps(10);
  ledge.transform().SetPosition({0, -0.1f, 0});  // game code lifts the static ledge into the ball
  Steps(30);
  EXPECT_NEAR(ball.transform().position().y, 0.9f, 0.02f);  // pushed out on top of it

  // Giving the ledge a body makes its collider move with the body: it falls.
  GameObject& crate = Box("crate", {10, 5, 0}, {1, 1, 1});
  GameObject& lid = Box("lid", {10, 5.6f, 0}, {1, 0.2f, 1}, &crate);
  Steps(10);
  EXPECT_EQ(crate.transform().position().y, 5.0f);
  crate.AddComponent<Rigidbody>();
  Steps(20);
  EXPECT_LT(crate.transform().position().y, 4.5f);
  EXPECT_NEAR(lid.transform().position().y - crate.transform().position().y, 0.6f, 1e-4f);
  EXPECT_EQ(lid.GetComponent<Collider>()->attachedRigidbody(), crate.GetComponent<Rigidbody>());

  // Removing the body leaves its colliders static where they are.
  scene.DestroyImmediate(*crate.GetComponent<Rigidbody>());
  glm::vec3 here = crate.transform().position();
  Steps(20);
  EXPECT_EQ(crate.transform().position(), here);
  EXPECT_EQ(lid.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(CollidersTest, ChangingAShapeOrItsMaterialTakesEffect) {
  Floor();
  GameObject& ball = Ball("ball", {0, 0.5f, 0});
  Steps(20);
  ball.GetComponent<SphereCollider>()->SetRadius(1.0f);
  Steps(40);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);

  // Dropped on the floor, a bouncy ball comes back up and a dead one stays down.
  GameObject& bouncy = Ball("bouncy", {5, 3, 0});
  GameObject& dead = Ball("dead", {-5, 3, 0});
  bouncy.GetComponent<Collider>()->SetMaterial({.friction = 0.6f, .bounciness = 1.0f});
  scene.Find("floor")->GetComponent<Collider>()->SetMaterial({.friction = 0.6f, .bounciness = 1.0f});
  float rebound[2] = {0, 0};
  bool landed[2] = {false, false};
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    GameObject* balls[2] = {&bouncy, &dead};
    for (int k = 0; k < 2; ++k) {
      float y = balls[k]->transform().position().y;
      landed[k] = landed[k] || y < 0.6f;
      if (landed[k]) rebound[k] = std::max(rebound[k], y);
    }
  }
  EXPECT_GT(rebound[0], 1.8f);   // most of the 2.5 drop; a fast landing gives some up
  EXPECT_LT(rebound[1], 0.75f);  // the average with the floor's is 0.5: a small hop at most
}

}  // namespace
}  // namespace engine::testing_physics
