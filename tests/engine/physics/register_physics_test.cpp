/*
 * Creates physics components by type name from the global registry, feeds them JSON fields and
 * checks the values they end up with. The same path is tested for bad input, where the error text
 * must say which component and field is wrong. The last test goes on to step the world, because a
 * hinge's connected body is given as a path that may lead nowhere when the fields are read.
 */
#include "engine/physics/register_physics.h"

#include <nlohmann/json.hpp>

#include "engine/physics/hinge_joint.h"
#include "engine/scene/component_registry.h"
#include "physics_scene.h"

namespace engine::testing_physics {
namespace {

using Json = nlohmann::json;

class PrefabFieldsTest : public PhysicsScene {
 protected:
  // Runs before each test while the registry is global, so registering the same types again in one
  // process has to work.
  void SetUp() override { RegisterPhysicsComponents(); }
  template <class T>
  T& Make(GameObject& o, const char* type, const char* fields) {
    // Goes through the registry by name, as the fields' type is only known as text. The reference
    // cast at the end throws std::bad_cast if the name produced another class.
    Component* c = ComponentRegistry::Global().Create(type, o);
    EXPECT_NE(c, nullptr) << type;
    c->Deserialize(Json::parse(fields));
    EXPECT_EQ(c->typeName(), type);
    return dynamic_cast<T&>(*c);
  }
};

TEST_F(PrefabFieldsTest, EachComponentReadsItsFields) {
  GameObject& o = scene.CreateObject("o");
  auto& rb =
      Make<Rigidbody>(o, "Rigidbody", R"({"mass": 5, "drag": 0.2, "angularDrag": 0.5, "useGravity": false,
      "isKinematic": true, "interpolation": "Interpolate", "constraints": ["FreezeRotationY", "FreezePositionZ"],
      "collisionDetectionMode": "Discrete"})");
  EXPECT_EQ(rb.mass(), 5);
  EXPECT_FLOAT_EQ(rb.drag(), 0.2f);
  EXPECT_FLOAT_EQ(rb.angularDrag(), 0.5f);
  EXPECT_FALSE(rb.useGravity());
  EXPECT_TRUE(rb.isKinematic());
  EXPECT_EQ(rb.interpolation(), RigidbodyInterpolation::Interpolate);
  EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezePositionZ);
  EXPECT_EQ(rb.collisionDetectionMode(), CollisionDetectionMode::Discrete);

  // Vectors are read in two forms: size comes as an array, center as an object with x, y and z.
  auto& box = Make<BoxCollider>(o, "BoxCollider",
                                R"({"size": [1, 2, 3], "center": {"x": 0, "y": 1, "z": 0}, "isTrigger": true,
                                    "material": {"friction": 0.1, "bounciness": 0.7}})");
  EXPECT_EQ(box.size(), glm::vec3(1, 2, 3));
  EXPECT_EQ(box.center(), glm::vec3(0, 1, 0));
  EXPECT_TRUE(box.isTrigger());
  EXPECT_FLOAT_EQ(box.material().friction, 0.1f);
  EXPECT_FLOAT_EQ(box.material().bounciness, 0.7f);
  EXPECT_FLOAT_EQ(Make<SphereCollider>(o, "SphereCollider", R"({"radius": 2})").radius(), 2.0f);
  // An axis can be given by letter or by index: "Z" reads back as 2, and the cylinder below takes
  // a plain 0.
  auto& capsule =
      Make<CapsuleCollider>(o, "CapsuleCollider", R"({"radius": 0.3, "height": 3, "direction": "Z"})");
  EXPECT_EQ(capsule.direction(), 2);
  EXPECT_FLOAT_EQ(capsule.height(), 3.0f);
  EXPECT_EQ(Make<CylinderCollider>(o, "CylinderCollider", R"({"direction": 0})").direction(), 0);

  auto& hinge =
      Make<HingeJoint>(o, "HingeJoint", R"({"anchor": [0, 1, 0], "axis": [0, 0, 1], "useLimits": true,
      "limits": {"min": -30, "max": 30, "bounciness": 0, "bounceMinVelocity": 0, "contactDistance": 0},
      "enableCollision": true})");
  EXPECT_EQ(hinge.anchor(), glm::vec3(0, 1, 0));
  EXPECT_EQ(hinge.axis(), glm::vec3(0, 0, 1));
  EXPECT_TRUE(hinge.useLimits());
  EXPECT_EQ(hinge.limits().min, -30);
  EXPECT_EQ(hinge.limits().max, 30);
  EXPECT_EQ(hinge.limits().bounceMinVelocity, 0);
  EXPECT_TRUE(hinge.enableCollision());
}

TEST_F(PrefabFieldsTest, MistakesNameTheComponentAndTheField) {
  GameObject& o = scene.CreateObject("o");
  struct Case {
    const char* type;
    const char* fields;
    const char* message;
  };
  for (Case c :
       {Case{"Rigidbody", R"({"mas": 1})", "Rigidbody: unknown field \"mas\""},
        Case{"Rigidbody", R"({"mass": "heavy"})", "Rigidbody.mass: expected a number"},
        Case{"Rigidbody", R"({"interpolation": "Extrapolate"})",
             "Rigidbody.interpolation: \"Extrapolate\" is not one of None, Interpolate"},
        Case{"BoxCollider", R"({"size": [1, 2]})", "BoxCollider.size: expected [x, y, z]"},
        Case{"SphereCollider", R"({"size": [1, 1, 1]})", "SphereCollider: unknown field \"size\""},
        Case{"CapsuleCollider", R"({"direction": 3})", "CapsuleCollider.direction: expected 0, 1, 2"},
        Case{"HingeJoint", R"({"limits": {"lo": 1}})", "HingeJoint.limits: unknown limits field \"lo\""}}) {
    Component* comp = ComponentRegistry::Global().Create(c.type, o);
    ASSERT_NE(comp, nullptr);
    // Only std::runtime_error counts as a proper report. An exception of the JSON library's own
    // type does not derive from it and would fail the test.
    try {
      comp->Deserialize(Json::parse(c.fields));
      ADD_FAILURE() << c.fields << " was accepted";
    } catch (const std::runtime_error& e) {
      // Compares just the start, so a message may go on after the expected text.
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
    }
  }
}

TEST_F(PrefabFieldsTest, HingeFindsItsConnectedBodyByPathOnceTheBodyExists) {
  GameObject& root = scene.CreateObject("Hinge Platform");
  GameObject& platform = scene.CreateObject("PlatformParent", &root);
  platform.transform().SetPosition({0, 3, 0});
  platform.AddComponent<Rigidbody>();
  platform.AddComponent<SphereCollider>();
  // The path names a sibling branch under the root that does not exist yet. Until it resolves, the
  // joint holds nothing, unlike a joint with no connected body, which pins its object to the
  // world.
  Make<HingeJoint>(platform, "HingeJoint", R"({"connectedBody": "frame/mount collider"})");
  Steps(5);
  EXPECT_LT(platform.transform().position().y, 3.0f);  // nothing to hold it yet: it falls
  GameObject& frame = scene.CreateObject("frame", &root);
  GameObject& mount = scene.CreateObject("mount collider", &frame);
  // Placed where the platform has fallen to, not at its starting height, so the joint catches it
  // on the spot.
  mount.transform().SetPosition(platform.transform().position());
  mount.AddComponent<Rigidbody>().SetIsKinematic(true);
  Steps(1);
  glm::vec3 held = platform.transform().position();
  // Free fall over these 0.4 s would cover more than 0.7 units, so staying within 0.02 shows that
  // the joint found the body.
  Steps(20);
  EXPECT_LT(glm::distance(platform.transform().position(), held), 0.02f);
}

}  // namespace
}  // namespace engine::testing_physics
