#include "engine/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/json_fields.h"
#include "engine/render/material_lookup.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

const std::shared_ptr<Material>& DefaultMaterial() {
  static const std::shared_ptr<Material> white = [] {
    auto m = Material::Lit(glm::vec4(1.0f));
    m->name = "Default-Lit";
    return m;
  }();
  return white;
}

}  // namespace

RenderRegistry& RenderRegistry::Global() {
  static RenderRegistry registry;
  return registry;
}

void MeshFilter::Deserialize(const nlohmann::json& fields) {
  json_fields::CheckKnown(
      fields, {"mesh", "size", "radius", "height", "tube", "innerRadius", "segments", "rings"}, "MeshFilter");
  SetPrimitive(ParsePrimitiveDesc(fields));
}

void MeshFilter::SetPrimitive(const PrimitiveDesc& desc) {
  primitive_ = desc;
  mesh_.reset();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  primitive_.reset();
  mesh_ = std::move(mesh);
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  // Built lazily: a headless run never asks, so it never spends time on vertices.
  if (!mesh_ && primitive_) mesh_ = SharedPrimitive(*primitive_);
  return mesh_;
}

MeshRenderer::MeshRenderer() : material_(DefaultMaterial()) {}

void MeshRenderer::Deserialize(const nlohmann::json& fields) {
  namespace jf = json_fields;
  jf::CheckKnown(fields, {"material", "color", "castShadows", "receiveShadows"}, "MeshRenderer");
  if (fields.contains("material")) SetMaterial(MaterialFromField(fields["material"], "material"));
  if (fields.contains("color")) SetColor(jf::ParseColor(fields["color"], "color"));
  castShadows = jf::Bool(fields, "castShadows", castShadows);
  receiveShadows = jf::Bool(fields, "receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() { RenderRegistry::Global().renderers.Add(this, registrySlot_); }
void MeshRenderer::OnDisable() { RenderRegistry::Global().renderers.Remove(registrySlot_); }
// A scene torn down as a whole skips the hooks, so leaving the list is the destructor's job too.
MeshRenderer::~MeshRenderer() { RenderRegistry::Global().renderers.Remove(registrySlot_); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : DefaultMaterial();
}

MeshFilter* MeshRenderer::filter() {
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  return filter_.get();
}

}  // namespace engine
