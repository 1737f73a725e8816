#pragma once
// Procedural meshes, centred on the origin, y up.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveShape { kBox, kSphere, kCylinder, kCapsule, kPlane, kTorus, kRing };

/// The fields a shape reads; the others are ignored.
struct PrimitiveDesc {
  PrimitiveShape shape = PrimitiveShape::kBox;
  glm::vec3 size{1.0f};       // box: x, y, z; plane: x and z
  float radius = 0.5f;        // sphere, cylinder, capsule; torus: centre of the tube; ring: outer edge
  float height = 1.0f;        // cylinder; capsule, caps included
  float tube = 0.1f;          // torus: tube radius
  float innerRadius = 0.25f;  // ring: inner edge
  int segments = 24;          // around the y axis
  int rings = 12;             // sphere and capsule: bands per hemisphere; torus: around the tube

  bool operator==(const PrimitiveDesc&) const = default;
};

std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name);
std::string_view PrimitiveShapeName(PrimitiveShape shape);

/// Reads {"mesh": "box", "size": [...], "radius": ..., ...}; throws FieldError at the field at
/// fault. "mesh" is required; fields left unread are the caller's to refuse.
PrimitiveDesc ParsePrimitiveDesc(FieldReader& fields);

/// A new mesh of the shape.
std::shared_ptr<Mesh> MakePrimitive(const PrimitiveDesc& desc);
/// The same mesh for the same description, made once per process, so batches can share it.
std::shared_ptr<const Mesh> SharedPrimitive(const PrimitiveDesc& desc);
/// The shape with about half its facets around each way, for drawing it small on screen; none for
/// flat-faced shapes and for shapes already as coarse as they can round.
std::optional<PrimitiveDesc> CoarserPrimitive(const PrimitiveDesc& desc);

}  // namespace engine
