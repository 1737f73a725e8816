#pragma once
// What a scene object looks like: its mesh (MeshFilter) and how it is drawn (MeshRenderer).
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

/// The mesh of its object: a shared primitive by name and dimensions, a mesh asset, or any mesh
/// set in code. Prefab fields: "mesh" (box, sphere, cylinder, capsule, plane, torus, ring, or the
/// key of an ".obj" asset), "size", "radius", "height", "tube", "innerRadius", "segments", "rings"
/// (PrimitiveDesc says which shape reads which).
class MeshFilter : public Component {
 public:
  std::string_view typeName() const override { return "MeshFilter"; }
  void Deserialize(const nlohmann::json& fields) override;

  void SetPrimitive(const PrimitiveDesc& desc);
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  /// The mesh, built on first use; null when none was set.
  const std::shared_ptr<const Mesh>& mesh();
  /// A primitive's coarser mesh, for when it is drawn small; null when there is none.
  const std::shared_ptr<const Mesh>& farMesh();
  const std::optional<PrimitiveDesc>& primitive() const { return primitive_; }

 private:
  std::optional<PrimitiveDesc> primitive_;
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<const Mesh> farMesh_;
  bool farMeshLooked_ = false;
};

/// Draws the MeshFilter's mesh of its object with a material.
/// Prefab fields: "material" (asset key or inline material object), "color" (this renderer's own
/// colour in place of the material's), "castShadows" (true), "receiveShadows" (true).
class MeshRenderer : public Component {
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  std::string_view typeName() const override { return "MeshRenderer"; }
  void Deserialize(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const Material>& material() const { return material_; }
  /// Null falls back to the plain white lit material.
  void SetMaterial(std::shared_ptr<const Material> material);
  /// This renderer's colour, replacing the material's without touching the shared material;
  /// alpha below 1 blends it even on an opaque material.
  void SetColor(glm::vec4 color) { color_ = color; }
  void ClearColor() { color_.reset(); }
  glm::vec4 color() const { return color_ ? *color_ : material_->color; }
  bool transparent() const { return material_->transparent || (color_ && color_->w < 1.0f); }

  bool castShadows = true;
  bool receiveShadows = true;

  /// The MeshFilter of the same object, found when needed.
  MeshFilter* filter();

 private:
  friend class EnabledList<MeshRenderer>;
  std::shared_ptr<const Material> material_;
  std::optional<glm::vec4> color_;
  Ref<MeshFilter> filter_;
  size_t registrySlot_ = size_t(-1);
};

}  // namespace engine
