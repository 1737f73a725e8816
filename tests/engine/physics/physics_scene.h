#pragma once
// A scene with a physics world and helpers to build bodies and step it, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace engine::testing_physics {

/// Writes every contact and trigger callback its object receives.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string what;  // "enter", "stay", "exit", "trigger enter", "trigger exit"
    GameObject* other = nullptr;
    Collision collision;
  };

  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider& c) override { entries.push_back({"trigger enter", &c.gameObject(), {}}); }
  void OnTriggerExit(Collider& c) override { entries.push_back({"trigger exit", &c.gameObject(), {}}); }

  int Count(const std::string& what) const {
    int n = 0;
    for (auto& e : entries) n += e.what == what;
    return n;
  }
  std::vector<Entry> entries;

 private:
  void Add(const char* what, const Collision& c) { entries.push_back({what, c.gameObject, c}); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }

  /// A floor whose top is at y = 0.
  GameObject& Floor(float width = 20.0f) { return Box("floor", {0, -0.5f, 0}, {width, 1, width}); }

  GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, float mass = 1.0f) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<Rigidbody>().SetMass(mass);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      scene.RunFixedUpdate();
      world.Step(kStep);
    }
  }

  Scene scene;
  PhysicsWorld world{scene};
};

}  // namespace engine::testing_physics
