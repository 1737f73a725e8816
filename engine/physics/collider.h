#pragma once
// The shape of an object for collisions and triggers. Colliders belong to the nearest Rigidbody
// on their object or its ancestors; with none they are static. Scale is honoured.
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics {
struct Part;
class FieldReader;

/// The geometry a collider asks the world for, in its object's local space before scale.
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Cylinder } kind = Kind::Box;
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule, cylinder
  float height = 2.0f;   // capsule (end to end), cylinder
  int direction = 1;     // capsule, cylinder: 0 x, 1 y, 2 z
};

using FieldHandlers = std::vector<std::pair<std::string_view, std::function<void(const nlohmann::json&)>>>;
}  // namespace physics

class Collider : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  /// Fields common to every collider: "isTrigger", "center" [x, y, z],
  /// "material" {"friction", "bounciness"}; then those of the shape.
  void Deserialize(const nlohmann::json& fields) override;

  /// A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Centre of the shape in the object's local space.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);
  const PhysicsMaterial& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material) { material_ = material; }
  /// The body this collider moves with; null when it is static.
  Rigidbody* attachedRigidbody() const;

  virtual physics::ShapeDesc shape() const = 0;

 protected:
  Collider() = default;
  /// Tells the world the geometry changed.
  void ShapeChanged();
  virtual void AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& reader) = 0;

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  PhysicsMaterial material_;

  PhysicsWorld* world_ = nullptr;
  physics::Part* part_ = nullptr;
  int child_ = -1;
  unsigned serial_ = 0;  // orders contact pairs the same way on every run
};

}  // namespace engine
