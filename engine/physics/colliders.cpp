/*
 * Keeps the dimensions of the box, sphere and axial shapes and describes them to the world as a
 * ShapeDesc. Prefab fields go through the same setters as code does, and each setter ends in
 * ShapeChanged, so a collider already placed gets its part marked for rebuilding.
 */
#include "engine/physics/colliders.h"

#include "engine/physics/physics_fields.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  ShapeChanged();
}

physics::ShapeDesc BoxCollider::shape() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeDesc::Kind::Box;
  d.size = size_;
  return d;
}

void BoxCollider::AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& r) {
  // The handler runs later, inside Apply, so the reader it captures by reference must outlive the
  // list.
  out.push_back({"size", [&](auto& v) { SetSize(r.Vec3(v)); }});
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

physics::ShapeDesc SphereCollider::shape() const {
  physics::ShapeDesc d;
  d.kind = physics::ShapeDesc::Kind::Sphere;
  d.radius = radius_;
  return d;
}

void SphereCollider::AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& r) {
  out.push_back({"radius", [&](auto& v) { SetRadius(r.Float(v)); }});
}

void AxialCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void AxialCollider::SetDirection(int axis) {
  // Code gets the nearest axis: 5 becomes 2 and -1 becomes 0. The prefab field is stricter and
  // fails instead.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

physics::ShapeDesc AxialCollider::Axial(physics::ShapeDesc::Kind kind) const {
  physics::ShapeDesc d;
  d.kind = kind;
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

void AxialCollider::AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& r) {
  out.push_back({"radius", [&](auto& v) { SetRadius(r.Float(v)); }});
  out.push_back({"height", [&](auto& v) { SetHeight(r.Float(v)); }});
  out.push_back({"direction", [&](auto& v) {
                   // Choice returns the place in the list, so "Y" gives 1, the same as the integer
                   // form.
                   if (v.is_string()) return SetDirection(r.Choice(v, {"X", "Y", "Z"}));
                   // The type is tested first, so 1.5 is refused before get<int> could cut it to
                   // 1.
                   if (!v.is_number_integer() || v.template get<int>() < 0 || v.template get<int>() > 2)
                     r.Fail("expected 0, 1, 2 or \"X\", \"Y\", \"Z\"");
                   SetDirection(v.template get<int>());
                 }});
}

}  // namespace engine
