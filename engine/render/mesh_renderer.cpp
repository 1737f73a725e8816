/*
 * Connects an object's geometry with its look. MeshFilter holds either a primitive description or
 * a mesh asset and builds primitive meshes on first request; MeshRenderer holds the material,
 * finds the filter on the same object and registers itself for drawing while enabled. The setters
 * of MeshFilter clear whatever was derived from the previous shape.
 */
#include "engine/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/render_assets.h"
#include "engine/render/render_fields.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

const std::shared_ptr<const Material>& DefaultMaterial() {
  // One shared instance, created on first use and const, because renderers without a material of
  // their own point to it.
  static const std::shared_ptr<const Material> white = [] {
    auto m = Material::Lit(glm::vec4(1.0f));
    m->name = "Default-Lit";
    return m;
  }();
  return white;
}

}  // namespace

void MeshFilter::Deserialize(const nlohmann::json& fields) {
  FieldReader f(fields);
  std::string mesh = f.Get<std::string>("mesh", "");
  // A missing mesh name also takes the primitive route; any other name is loaded as an asset.
  if (PrimitiveShapeFromName(mesh) || mesh.empty()) {
    SetPrimitive(ParsePrimitiveDesc(f));
  } else {
    SetMesh(LoadFieldAsset<Mesh>(scene(), "mesh", mesh));
  }
  f.Finish();
}

void MeshFilter::SetPrimitive(const PrimitiveDesc& desc) {
  primitive_ = desc;
  mesh_.reset();
  farMesh_.reset();
  // Without this reset farMesh() would go on returning null for the new shape.
  farMeshLooked_ = false;
}

void MeshFilter::SetMesh(std::shared_ptr<const Mesh> mesh) {
  primitive_.reset();
  mesh_ = std::move(mesh);
  farMesh_.reset();
  farMeshLooked_ = false;
}

const std::shared_ptr<const Mesh>& MeshFilter::mesh() {
  // Built lazily: a headless run never asks, so it never spends time on vertices.
  if (!mesh_ && primitive_) mesh_ = SharedPrimitive(*primitive_);
  return mesh_;
}

const std::shared_ptr<const Mesh>& MeshFilter::farMesh() {
  if (!farMeshLooked_ && primitive_)
    if (auto coarse = CoarserPrimitive(*primitive_)) farMesh_ = SharedPrimitive(*coarse);
  // Set even when nothing was found, so a shape without a coarser version is not looked up again.
  // A mesh asset has no far mesh and yields null.
  farMeshLooked_ = true;
  return farMesh_;
}

MeshRenderer::MeshRenderer() : material_(DefaultMaterial()) {}

void MeshRenderer::Deserialize(const nlohmann::json& fields) {
  FieldReader f(fields);
  if (auto m = ReadMaterialField(f, "material", scene())) SetMaterial(std::move(m));
  glm::vec4 c;
  if (render_fields::ReadColor(f, "color", c)) SetColor(c);
  f.Read("castShadows", castShadows);
  f.Read("receiveShadows", receiveShadows);
  f.Finish();
}

void MeshRenderer::OnEnable() { RenderRegistry::Global().renderers.Add(this, registrySlot_); }
void MeshRenderer::OnDisable() { RenderRegistry::Global().renderers.Remove(registrySlot_); }
// A scene torn down as a whole skips the hooks, so leaving the list is the destructor's job too.
MeshRenderer::~MeshRenderer() { RenderRegistry::Global().renderers.Remove(registrySlot_); }

void MeshRenderer::SetMaterial(std::shared_ptr<const Material> material) {
  // Null selects the default white material.
  material_ = material ? std::move(material) : DefaultMaterial();
}

MeshFilter* MeshRenderer::filter() {
  // Searched again as long as nothing is held, so a filter added after the renderer is still
  // found.
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  return filter_.get();
}

}  // namespace engine
