#pragma once
// The render asset types of the store, and how prefab fields reach them. Materials (".mat"),
// textures (".png") and meshes (".obj") load by key through the scene's AssetStore.
#include <memory>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/assets/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class Scene;

/// Registers the Material, Texture and Mesh loaders with the store. Textures referred to by a
/// material load through the store as well; store textures are mipmapped and repeat.
void RegisterRenderAssetLoaders(AssetStore& store);

/// A material field of a component: an asset key, loaded through the scene's store, or an inline
/// material object. Throws FieldError at `name`; absent: null.
std::shared_ptr<const Material> ReadMaterialField(FieldReader& fields, std::string_view name,
                                                  const Scene& scene);

/// An asset of the scene's store for a field; FieldError at `name` when there is no store or the
/// load fails.
template <class T>
std::shared_ptr<const T> LoadFieldAsset(const Scene& scene, std::string_view name, const std::string& key);

}  // namespace engine
