#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/euler.h"
#include "engine/render/json_fields.h"
#include "engine/render/material_lookup.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

namespace jf = json_fields;

glm::ivec2 gScreenSize{540, 960};

CameraClear ParseClear(const std::string& s) {
  if (s == "skybox") return CameraClear::kSkybox;
  if (s == "color") return CameraClear::kColor;
  if (s == "depth") return CameraClear::kDepth;
  if (s == "nothing") return CameraClear::kNothing;
  jf::Fail("clearFlags", "expected \"skybox\", \"color\", \"depth\" or \"nothing\"");
}

uint32_t ParseMask(const nlohmann::json& v) {
  if (v.is_number_unsigned() || v.is_number_integer()) return uint32_t(v.get<int64_t>());
  if (!v.is_array()) jf::Fail("cullingMask", "expected layer names or an integer mask");
  uint32_t mask = 0;
  for (auto& name : v) {
    if (!name.is_string()) jf::Fail("cullingMask", "expected layer names");
    int layer = layers::NameToLayer(name.get<std::string>());
    if (layer < 0) jf::Fail("cullingMask", "no room for layer \"" + name.get<std::string>() + "\"");
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace

Camera::~Camera() { RenderRegistry::Global().cameras.Remove(registrySlot_); }
void Camera::OnEnable() { RenderRegistry::Global().cameras.Add(this, registrySlot_); }
void Camera::OnDisable() { RenderRegistry::Global().cameras.Remove(registrySlot_); }

void Camera::Deserialize(const nlohmann::json& f) {
  jf::CheckKnown(f,
                 {"fieldOfView", "nearClipPlane", "farClipPlane", "clearFlags", "backgroundColor", "depth",
                  "cullingMask", "renderShadows", "rect", "targetTexture", "skybox"},
                 "Camera");
  fieldOfView = jf::Float(f, "fieldOfView", fieldOfView);
  nearClipPlane = jf::Float(f, "nearClipPlane", nearClipPlane);
  farClipPlane = jf::Float(f, "farClipPlane", farClipPlane);
  if (fieldOfView <= 0 || fieldOfView >= 180) jf::Fail("fieldOfView", "must be between 0 and 180 degrees");
  if (nearClipPlane <= 0) jf::Fail("nearClipPlane", "must be positive");
  if (farClipPlane <= nearClipPlane) jf::Fail("farClipPlane", "must be beyond nearClipPlane");
  if (f.contains("clearFlags")) clearFlags = ParseClear(jf::String(f, "clearFlags", ""));
  backgroundColor = jf::Color(f, "backgroundColor", backgroundColor);
  depth = jf::Float(f, "depth", depth);
  if (f.contains("cullingMask")) cullingMask = ParseMask(f["cullingMask"]);
  renderShadows = jf::Bool(f, "renderShadows", renderShadows);
  rect = jf::Vec4(f, "rect", rect);
  if (f.contains("targetTexture")) {
    const nlohmann::json& t = f["targetTexture"];
    jf::CheckKnown(t, {"width", "height"}, "targetTexture");
    int w = jf::Int(t, "width", 256), h = jf::Int(t, "height", 256);
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) jf::Fail("targetTexture", "size must be from 1 to 8192");
    targetTexture = RenderTexture::Create(w, h);
  }
  if (f.contains("skybox")) {
    skybox = MaterialFromField(f["skybox"], "skybox");
    if (skybox->shader != ShaderKind::kSkybox) jf::Fail("skybox", "needs a skybox material");
  }
}

glm::ivec4 Camera::pixelRect() const {
  glm::vec2 target =
      targetTexture ? glm::vec2(targetTexture->width(), targetTexture->height()) : glm::vec2(gScreenSize);
  glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f) * target;
  glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f) * target;
  glm::ivec2 a = glm::ivec2(glm::round(lo)), b = glm::ivec2(glm::round(hi));
  return {a.x, a.y, std::max(b.x - a.x, 1), std::max(b.y - a.y, 1)};
}

float Camera::aspect() const {
  glm::ivec4 r = pixelRect();
  return float(r.z) / float(r.w);
}

glm::mat4 Camera::viewMatrix() const {
  glm::vec3 p = transform().position();
  glm::quat q = transform().rotation();
  return glm::lookAtLH(p, p + q * math::kForward, q * math::kUp);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f);
  glm::ivec4 r = pixelRect();
  glm::vec2 px = glm::vec2(r.x, r.y) + (ndc * 0.5f + 0.5f) * glm::vec2(r.z, r.w);
  return {px, glm::dot(world - transform().position(), transform().forward())};
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::ivec4 r = pixelRect();
  glm::vec2 ndc = (screen - glm::vec2(r.x, r.y)) / glm::vec2(r.z, r.w) * 2.0f - 1.0f;
  glm::mat4 inv = glm::inverse(viewProjectionMatrix());
  glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  return {a, glm::normalize(b - a)};
}

Camera* Camera::Main(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : RenderRegistry::Global().cameras.items()) {
    if (&c->scene() != &scene) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
  }
  return best;
}

void Camera::SetScreenSize(glm::ivec2 pixels) { gScreenSize = glm::max(pixels, glm::ivec2(1)); }
glm::ivec2 Camera::screenSize() { return gScreenSize; }

}  // namespace engine
