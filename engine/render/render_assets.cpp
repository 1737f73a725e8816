/*
 * Teaches an asset store to build textures, materials and meshes, and turns component fields into
 * those assets. A material's texture keys go back through a store, whether its text came from a
 * file or stood inline in a field. Failures on the field path come out as FieldError, so the
 * caller learns which field was at fault.
 */
#include "engine/render/render_assets.h"

#include "engine/scene/scene.h"

namespace engine {

void RegisterRenderAssetLoaders(AssetStore& store) {
  store.RegisterLoader<Texture>(
      [](const LoadContext& ctx) -> std::shared_ptr<const Texture> {
        return Texture::Load(ctx.path.string(), kImageFileOptions);
      },
      "texture");
  store.RegisterLoader<Material>(
      [](const LoadContext& ctx) -> std::shared_ptr<const Material> {
        AssetStore& s = ctx.store;
        return ParseMaterialText(ctx.ReadText(), ctx.key,
                                 [&s](const std::string& key) { return s.Load<Texture>(key); });
      },
      "material");
  store.RegisterLoader<Mesh>(
      [](const LoadContext& ctx) -> std::shared_ptr<const Mesh> { return ParseObj(ctx.ReadText(), ctx.key); },
      "mesh");
}

template <class T>
std::shared_ptr<const T> LoadFieldAsset(const Scene& scene, std::string_view name, const std::string& key) {
  AssetStore* store = scene.service<AssetStore>();
  if (!store) throw FieldError({std::string(name)}, "no asset store to load \"" + key + "\" from");
  try {
    return store->Load<T>(key);
  } catch (const std::exception& e) {
    // Whatever the loader threw survives only as text; the path is that of the referring field.
    throw FieldError({std::string(name)}, e.what());
  }
}
// The template's body lives in this .cpp, so another asset type needs its own instantiation here
// or its callers fail to link.
template std::shared_ptr<const Material> LoadFieldAsset<Material>(const Scene&, std::string_view,
                                                                  const std::string&);
template std::shared_ptr<const Mesh> LoadFieldAsset<Mesh>(const Scene&, std::string_view, const std::string&);
template std::shared_ptr<const Texture> LoadFieldAsset<Texture>(const Scene&, std::string_view,
                                                                const std::string&);

std::shared_ptr<const Material> ReadMaterialField(FieldReader& fields, std::string_view name,
                                                  const Scene& scene) {
  const nlohmann::json* v = fields.Raw(name);
  if (!v) return nullptr;
  if (v->is_string()) return LoadFieldAsset<Material>(scene, name, v->get<std::string>());
  if (!v->is_object())
    throw FieldError({std::string(name)},
                     std::string("expected a material key or an inline material, got ") + v->type_name());
  try {
    return ParseMaterial(
        *v, [&scene](const std::string& key) { return LoadFieldAsset<Texture>(scene, "texture", key); });
  } catch (const FieldError& e) {
    // Puts the outer field in front of the inner path: a texture that fails to load inside
    // "material" is reported at material, then texture.
    throw e.Under(std::string(name));
  }
}

}  // namespace engine
