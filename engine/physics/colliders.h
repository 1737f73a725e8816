#pragma once
// The collider shapes. Each one's prefab fields are listed on it, after the common ones of Collider.
#include "engine/physics/collider.h"

namespace engine {

/// "size" [x, y, z], default (1, 1, 1).
class BoxCollider : public Collider {
 public:
  std::string_view typeName() const override { return "BoxCollider"; }
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);
  physics::ShapeDesc shape() const override;

 protected:
  void AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& reader) override;

 private:
  glm::vec3 size_{1.0f};
};

/// "radius", default 0.5 (scaled by the largest axis of the scale).
class SphereCollider : public Collider {
 public:
  std::string_view typeName() const override { return "SphereCollider"; }
  float radius() const { return radius_; }
  void SetRadius(float radius);
  physics::ShapeDesc shape() const override;

 protected:
  void AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& reader) override;

 private:
  float radius_ = 0.5f;
};

/// A shape round about an axis: "radius" 0.5, "height" 2 (end to end), "direction" 0, 1 or 2
/// (x, y, z; default 1) or "X", "Y", "Z".
class AxialCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  void AddShapeFields(physics::FieldHandlers& out, physics::FieldReader& reader) override;
  physics::ShapeDesc Axial(physics::ShapeDesc::Kind kind) const;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

/// A cylinder with half-sphere ends; the height includes the ends.
class CapsuleCollider : public AxialCollider {
 public:
  std::string_view typeName() const override { return "CapsuleCollider"; }
  physics::ShapeDesc shape() const override { return Axial(physics::ShapeDesc::Kind::Capsule); }
};

/// A flat-ended cylinder.
class CylinderCollider : public AxialCollider {
 public:
  std::string_view typeName() const override { return "CylinderCollider"; }
  physics::ShapeDesc shape() const override { return Axial(physics::ShapeDesc::Kind::Cylinder); }
};

}  // namespace engine
