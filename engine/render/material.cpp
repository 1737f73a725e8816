#include "engine/render/material.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/render/json_fields.h"

namespace engine {
namespace {

namespace jf = json_fields;

ShaderKind ParseShader(const nlohmann::json& j) {
  std::string s = jf::String(j, "shader", "lit");
  if (s == "lit") return ShaderKind::kLit;
  if (s == "unlit") return ShaderKind::kUnlit;
  if (s == "skybox") return ShaderKind::kSkybox;
  jf::Fail("shader", "unknown shader \"" + s + "\" (lit, unlit, skybox)");
}

TextureOptions ParseTextureOptions(const nlohmann::json& j) {
  TextureOptions o;
  std::string filter = jf::String(j, "filter", "linear");
  if (filter == "nearest")
    o.filter = TextureFilter::kNearest;
  else if (filter != "linear")
    jf::Fail("filter", "expected \"linear\" or \"nearest\"");
  std::string wrap = jf::String(j, "wrap", "repeat");
  if (wrap == "clamp")
    o.wrap = TextureWrap::kClamp;
  else if (wrap == "repeat")
    o.wrap = TextureWrap::kRepeat;
  else
    jf::Fail("wrap", "expected \"repeat\" or \"clamp\"");
  o.mipmaps = jf::Bool(j, "mipmaps", true);
  return o;
}

std::shared_ptr<Texture> LoadTexture(const TextureLoader& loader, const std::string& field,
                                     const std::string& ref, TextureOptions options) {
  try {
    return loader ? loader(ref, options) : Texture::Load(ref, options);
  } catch (const std::exception& e) {
    jf::Fail(field, e.what());
  }
}

void ParseSky(const nlohmann::json& j, SkyboxLook& sky, const TextureLoader& loader) {
  sky.top = jf::Color(j, "top", sky.top);
  sky.bottom = jf::Color(j, "bottom", sky.bottom);
  // Two colours make one gradient from the bottom of the sphere to the top.
  sky.horizon = jf::Color(j, "horizon", (sky.top + sky.bottom) * 0.5f);
  sky.topExponent = jf::Float(j, "topExponent", sky.topExponent);
  sky.bottomExponent = jf::Float(j, "bottomExponent", sky.bottomExponent);
  if (sky.topExponent <= 0) jf::Fail("topExponent", "must be positive");
  if (sky.bottomExponent <= 0) jf::Fail("bottomExponent", "must be positive");
  sky.sun = j.contains("sunColor");
  sky.sunColor = glm::vec3(jf::Color(j, "sunColor", glm::vec4(sky.sunColor, 1.0f)));
  sky.sunSize = jf::Float(j, "sunSize", sky.sunSize);
  sky.sunGlow = jf::Float(j, "sunGlow", sky.sunGlow);
  if (sky.sunSize < 0 || sky.sunSize > 90) jf::Fail("sunSize", "must be from 0 to 90 degrees");
  if (sky.sunGlow < 0 || sky.sunGlow > 1) jf::Fail("sunGlow", "must be from 0 to 1");
  if (j.contains("sunDirection")) {
    glm::vec3 d = jf::Vec3(j, "sunDirection", {0, 1, 0});
    if (glm::length(d) < 1e-6f) jf::Fail("sunDirection", "must not be zero");
    sky.sunDirection = glm::normalize(d);
  }
  if (j.contains("cubemap")) {
    const nlohmann::json& c = j["cubemap"];
    static constexpr std::string_view kFaces[6] = {"right", "left", "up", "down", "front", "back"};
    jf::CheckKnown(c, {kFaces[0], kFaces[1], kFaces[2], kFaces[3], kFaces[4], kFaces[5]}, "cubemap");
    std::string refs[6];
    for (int i = 0; i < 6; ++i) {
      refs[i] = jf::String(c, kFaces[i], "");
      if (refs[i].empty()) jf::Fail("cubemap." + std::string(kFaces[i]), "all six faces are needed");
    }
    for (int i = 0; i < 6; ++i) {
      std::string field = "cubemap." + std::string(kFaces[i]);
      sky.cubemap[size_t(i)] = LoadTexture(loader, field, refs[i], TextureOptions{});
      const Texture& t = *sky.cubemap[size_t(i)];
      if (t.width() != t.height() || t.width() != sky.cubemap[0]->width())
        jf::Fail(field, "faces must be square and of one size");
    }
  }
}

}  // namespace

std::shared_ptr<Material> Material::Lit(glm::vec4 color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->transparent = color.w < 1.0f;
  return m;
}

std::shared_ptr<Material> Material::Unlit(glm::vec4 color) {
  auto m = Lit(color);
  m->shader = ShaderKind::kUnlit;
  return m;
}

std::shared_ptr<Material> ParseMaterial(const nlohmann::json& j, const std::string& sourceName,
                                        const TextureLoader& loader) {
  try {
    auto m = std::make_shared<Material>();
    m->shader = ParseShader(j);
    m->name = jf::String(j, "name", sourceName);
    if (m->shader == ShaderKind::kSkybox) {
      jf::CheckKnown(j,
                     {"shader", "name", "top", "horizon", "bottom", "topExponent", "bottomExponent",
                      "sunColor", "sunSize", "sunGlow", "sunDirection", "cubemap"},
                     "a skybox material");
      ParseSky(j, m->sky, loader);
      return m;
    }
    jf::CheckKnown(j,
                   {"shader", "name", "color", "texture", "tiling", "offset", "filter", "wrap", "mipmaps",
                    "emissive", "transparent", "doubleSided", "fog"},
                   "a material");
    m->color = jf::Color(j, "color", m->color);
    m->tiling = jf::Vec2(j, "tiling", m->tiling);
    m->offset = jf::Vec2(j, "offset", m->offset);
    m->emissive = glm::vec3(jf::Color(j, "emissive", glm::vec4(m->emissive, 1.0f)));
    m->transparent = jf::Bool(j, "transparent", false);
    m->doubleSided = jf::Bool(j, "doubleSided", false);
    m->fog = jf::Bool(j, "fog", true);
    std::string texture = jf::String(j, "texture", "");
    TextureOptions options = ParseTextureOptions(j);
    if (!texture.empty()) m->texture = LoadTexture(loader, "texture", texture, options);
    return m;
  } catch (const std::exception& e) {
    throw std::runtime_error(sourceName + ": " + e.what());
  }
}

std::shared_ptr<Material> LoadMaterialFile(const std::string& path, const TextureLoader& loader) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(file);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  if (loader) return ParseMaterial(j, path, loader);
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return ParseMaterial(j, path, [folder](const std::string& ref, TextureOptions options) {
    std::filesystem::path p(ref);
    return Texture::Load((p.is_absolute() ? p : folder / p).string(), options);
  });
}

}  // namespace engine
