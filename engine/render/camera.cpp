/*
 * Reads a camera from its prefab fields, lists it in the render registry while it is enabled, and
 * maps between world space and screen pixels. pixelRect is the base: aspect and thus the
 * projection follow from it, and both point conversions use the same rectangle and matrices, so
 * they agree with each other. Cameras without a target texture share one screen size, which
 * SetScreenSize must update before their pixel results match a resized window.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/euler.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using render_fields::Check;

glm::ivec2 gScreenSize{540, 960};

uint32_t ReadMask(FieldReader& f) {
  const nlohmann::json* v = f.Raw("cullingMask");
  if (!v) return ~0u;
  // Reads 64 bits and keeps the low 32, so -1 and 4294967295 both select every layer.
  if (v->is_number_integer()) return uint32_t(v->get<int64_t>());
  std::vector<std::string> names;
  f.Read("cullingMask", names);
  uint32_t mask = 0;
  for (const std::string& name : names) {
    int layer = layers::NameToLayer(name);
    // Must come before the shift, which is undefined for a negative count.
    Check(layer >= 0, "cullingMask", "no room for layer \"" + name + "\"");
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace

// The registry holds plain pointers, so a camera destroyed while still enabled must not stay
// listed.
Camera::~Camera() { RenderRegistry::Global().cameras.Remove(registrySlot_); }
void Camera::OnEnable() { RenderRegistry::Global().cameras.Add(this, registrySlot_); }
void Camera::OnDisable() { RenderRegistry::Global().cameras.Remove(registrySlot_); }

void Camera::Deserialize(const nlohmann::json& fields) {
  FieldReader f(fields);
  f.Read("fieldOfView", fieldOfView);
  f.Read("nearClipPlane", nearClipPlane);
  f.Read("farClipPlane", farClipPlane);
  // These limits keep the projection finite: it divides by the tangent of half the angle and by
  // the distance between the planes.
  Check(fieldOfView > 0 && fieldOfView < 180, "fieldOfView", "must be between 0 and 180 degrees");
  Check(nearClipPlane > 0, "nearClipPlane", "must be positive");
  Check(farClipPlane > nearClipPlane, "farClipPlane", "must be beyond nearClipPlane");
  f.ReadChoice("clearFlags", clearFlags,
               {{"skybox", CameraClear::kSkybox},
                {"color", CameraClear::kColor},
                {"depth", CameraClear::kDepth},
                {"nothing", CameraClear::kNothing}});
  render_fields::ReadColor(f, "backgroundColor", backgroundColor);
  f.Read("depth", depth);
  cullingMask = ReadMask(f);
  f.Read("renderShadows", renderShadows);
  f.Read("rect", rect);
  if (const nlohmann::json* t = f.Raw("targetTexture")) {
    FieldReader size(*t);
    int w = 256, h = 256;
    try {
      size.Read("width", w);
      size.Read("height", h);
      size.Finish();
      Check(w > 0 && h > 0 && w <= 8192 && h <= 8192, "width", "sizes run from 1 to 8192");
    } catch (const FieldError& e) {
      // Files the error under the outer field, so a bad width is reported as the texture's and not
      // the camera's.
      throw e.Under("targetTexture");
    }
    targetTexture = RenderTexture::Create(w, h);
  }
  if (auto sky = ReadMaterialField(f, "skybox", scene())) {
    Check(sky->shader == ShaderKind::kSkybox, "skybox", "needs a skybox material");
    skybox = std::move(sky);
  }
  f.Finish();
}

glm::ivec4 Camera::pixelRect() const {
  glm::vec2 target =
      targetTexture ? glm::vec2(targetTexture->width(), targetTexture->height()) : glm::vec2(gScreenSize);
  // Rounds the edges, not the size, so neighbouring views meet without a gap. On a target 101
  // wide, a split at 0.3 falls on pixel 30: the left view is 30 wide and the right one 71.
  glm::vec2 lo = glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f) * target;
  glm::vec2 hi = glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f) * target;
  glm::ivec2 a = glm::ivec2(glm::round(lo)), b = glm::ivec2(glm::round(hi));
  // At least one pixel each way, or aspect could divide by zero.
  return {a.x, a.y, std::max(b.x - a.x, 1), std::max(b.y - a.y, 1)};
}

float Camera::aspect() const {
  glm::ivec4 r = pixelRect();
  return float(r.z) / float(r.w);
}

glm::mat4 Camera::viewMatrix() const {
  glm::vec3 p = transform().position();
  glm::quat q = transform().rotation();
  // Uses only position and rotation, so the object's scale does not distort the view.
  return glm::lookAtLH(p, p + q * math::kForward, q * math::kUp);
}

glm::mat4 Camera::projectionMatrix() const {
  // Left-handed, with depth from -1 to 1; ScreenPointToRay relies on those two values for its near
  // and far points.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
  // w is 0 for a point level with the camera, hence the floor. Behind the camera w is negative and
  // x and y come out mirrored; the negative z of the result tells such points apart.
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
  // The inverse gives homogeneous points, so each needs its own division by w. The ray starts on
  // the near plane, not at the camera's position.
  glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
  return {a, glm::normalize(b - a)};
}

Camera* Camera::Main(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : RenderRegistry::Global().cameras.items()) {
    // The registry spans scenes, so cameras of other loaded scenes are passed over.
    if (&c->scene() != &scene) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // A tagged camera wins even if it draws into a texture, but this fallback takes screen cameras
    // only. On equal depth the first listed stays, and with no candidate the result is null.
    if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
  }
  return best;
}

// A window reported as 0 x 0 counts as 1 x 1.
void Camera::SetScreenSize(glm::ivec2 pixels) { gScreenSize = glm::max(pixels, glm::ivec2(1)); }
glm::ivec2 Camera::screenSize() { return gScreenSize; }

}  // namespace engine
