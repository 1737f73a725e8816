/*
 * Builds materials in code or from JSON. ParseMaterialText parses the text and hands the object to
 * ParseMaterial, which reads it field by field and sends skyboxes to ParseSky. Faults travel up as
 * FieldError with a path that grows on the way, and only ParseMaterialText, which still has the
 * text, turns that path into a message about the source.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/asset_error.h"
#include "engine/assets/json_text.h"
#include "engine/render/render_fields.h"

namespace engine {
namespace {

using render_fields::Check;
using render_fields::ReadColor;

// An empty loader means the key is a file path. Other exceptions are given the field's path; a
// FieldError already has its own and passes unchanged.
std::shared_ptr<const Texture> LoadTexture(const TextureLoader& loader, const JsonPath& path,
                                           const std::string& key) {
  try {
    return loader ? loader(key) : Texture::Load(key);
  } catch (const FieldError&) {
    throw;
  } catch (const std::exception& e) {
    throw FieldError(path, e.what());
  }
}

void ParseSky(FieldReader& f, SkyboxLook& sky, const TextureLoader& loader) {
  ReadColor(f, "top", sky.top);
  ReadColor(f, "bottom", sky.bottom);
  // Two colours make one gradient from the bottom of the sphere to the top.
  sky.horizon = (sky.top + sky.bottom) * 0.5f;
  // Must follow the reads of top and bottom: the midpoint stands only when no horizon is given.
  // Reds of 0.45 and 0.55 give 0.5.
  ReadColor(f, "horizon", sky.horizon);
  f.Read("topExponent", sky.topExponent);
  f.Read("bottomExponent", sky.bottomExponent);
  // The sky shader raises the height to this power; a positive exponent gives 0 at height 0, so
  // both halves meet in the horizon colour.
  Check(sky.topExponent > 0, "topExponent", "must be positive");
  Check(sky.bottomExponent > 0, "bottomExponent", "must be positive");
  // Giving a sun colour is what switches the sun on; a size or glow alone does not.
  sky.sun = ReadColor(f, "sunColor", sky.sunColor);
  f.Read("sunSize", sky.sunSize);
  f.Read("sunGlow", sky.sunGlow);
  Check(sky.sunSize >= 0 && sky.sunSize <= 90, "sunSize", "must be from 0 to 90 degrees");
  Check(sky.sunGlow >= 0 && sky.sunGlow <= 1, "sunGlow", "must be from 0 to 1");
  glm::vec3 d;
  if (f.Read("sunDirection", d)) {
    // Normalizing a zero vector would give NaN.
    Check(glm::length(d) > 1e-6f, "sunDirection", "must not be zero");
    sky.sunDirection = glm::normalize(d);
  }
  if (const nlohmann::json* cube = f.Raw("cubemap")) {
    static constexpr std::string_view kFaces[6] = {"right", "left", "up", "down", "front", "back"};
    FieldReader faces(*cube);
    std::string keys[6];
    try {
      for (int i = 0; i < 6; ++i)
        if (!faces.Read(kFaces[i], keys[i]) || keys[i].empty())
          throw FieldError({std::string(kFaces[i])}, "all six faces are needed");
      faces.Finish();
    } catch (const FieldError& e) {
      // The inner reader knows only the face's name, so the outer field is added here.
      throw e.Under("cubemap");
    }
    // Textures load only once all six keys are known. Each face is measured against face 0, so a
    // 256 face after a 512 one is reported at its own name.
    for (int i = 0; i < 6; ++i) {
      JsonPath path{"cubemap", std::string(kFaces[i])};
      sky.cubemap[size_t(i)] = LoadTexture(loader, path, keys[i]);
      const Texture& t = *sky.cubemap[size_t(i)];
      if (t.width() != t.height() || t.width() != sky.cubemap[0]->width())
        throw FieldError(path, "faces must be square and of one size");
    }
  }
}

}  // namespace

std::shared_ptr<Material> Material::Lit(glm::vec4 color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  // Worked out once: changing the colour's alpha later does not update the flag.
  m->transparent = color.w < 1.0f;
  return m;
}

std::shared_ptr<Material> Material::Unlit(glm::vec4 color) {
  auto m = Lit(color);
  m->shader = ShaderKind::kUnlit;
  return m;
}

std::shared_ptr<Material> Material::Skybox(const SkyboxLook& look) {
  auto m = std::make_shared<Material>();
  m->shader = ShaderKind::kSkybox;
  m->sky = look;
  return m;
}

std::shared_ptr<Material> ParseMaterial(const nlohmann::json& json, const TextureLoader& loader) {
  FieldReader f(json);
  auto m = std::make_shared<Material>();
  f.Read("name", m->name);
  // Read early because it decides which fields apply; a skybox returns before the surface fields.
  f.ReadChoice("shader", m->shader,
               {{"lit", ShaderKind::kLit}, {"unlit", ShaderKind::kUnlit}, {"skybox", ShaderKind::kSkybox}});
  if (m->shader == ShaderKind::kSkybox) {
    ParseSky(f, m->sky, loader);
    f.Finish();
    return m;
  }
  ReadColor(f, "color", m->color);
  f.Read("tiling", m->tiling);
  f.Read("offset", m->offset);
  f.ReadChoice("uv", m->uv, {{"mesh", UvSpace::kMesh}, {"object", UvSpace::kObject}});
  ReadColor(f, "emissive", m->emissive);
  // Unlike in Lit, a colour alpha below 1 does not set this by itself.
  f.Read("transparent", m->transparent);
  f.Read("doubleSided", m->doubleSided);
  f.Read("fog", m->fog);
  f.ReadChoice("filter", m->filter,
               {{"linear", TextureFilter::kLinear}, {"nearest", TextureFilter::kNearest}});
  f.ReadChoice("wrap", m->wrap, {{"repeat", TextureWrap::kRepeat}, {"clamp", TextureWrap::kClamp}});
  std::string texture;
  if (f.Read("texture", texture) && !texture.empty()) m->texture = LoadTexture(loader, {"texture"}, texture);
  f.Finish();
  return m;
}

std::shared_ptr<Material> ParseMaterialText(std::string_view text, const std::string& source,
                                            const TextureLoader& loader) {
  // Outside the try, since syntax errors do not come as a field path to translate.
  nlohmann::json json = ParseJson(text, source);
  try {
    auto m = ParseMaterial(json, loader);
    if (m->name.empty()) m->name = source;
    return m;
  } catch (const FieldError& e) {
    throw AssetError(DescribeJsonError(source, text, e.path(), e.what()));
  }
}

}  // namespace engine
