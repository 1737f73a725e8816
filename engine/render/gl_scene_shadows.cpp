// The shadow part of the scene pass: which casters reach the camera's shadowed view, and their
// depth from the light.
#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/light.h"
#include "engine/render/shadow_fit.h"
#include "engine/scene/transform.h"

namespace engine::gl {

ScenePass::ShadowState ScenePass::PrepareShadows(const Camera& camera, const Environment& env) {
  ShadowState s;
  shadowBatches_.clear();
  const Light* light = env.light;
  if (!light || light->shadows == LightShadows::kNone || !camera.renderShadows || light->intensity <= 0.0f ||
      !env.look.shadowMap)
    return s;
  const int resolution = std::min(light->shadowResolution, env.look.maxShadowResolution);

  ShadowViewInput in;
  in.cameraPosition = camera.transform().position();
  in.cameraForward = camera.transform().forward();
  in.fieldOfView = camera.fieldOfView;
  in.aspect = camera.aspect();
  in.nearPlane = camera.nearClipPlane;
  in.distance = std::min({light->shadowDistance, camera.farClipPlane, env.look.maxShadowDistance});
  in.lightDirection = light->direction();
  in.resolution = resolution;
  ShadowBox box = FitShadowBox(in);

  // Casters anywhere towards the light from the box can throw shade into it.
  casters_.clear();
  float nearZ = -box.radius;
  const glm::mat3 rot(box.lightRotation);
  const glm::mat3 absRot(glm::abs(rot[0]), glm::abs(rot[1]), glm::abs(rot[2]));
  const glm::vec3 centerLs = rot * box.center;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.castShadows || !(r.layerBit & camera.cullingMask)) continue;
    glm::vec3 c = rot * r.center - centerLs;
    glm::vec3 e = absRot * r.extents;
    if (std::abs(c.x) > box.radius + e.x || std::abs(c.y) > box.radius + e.y || c.z - e.z > box.radius)
      continue;
    nearZ = std::min(nearZ, c.z - e.z);
    casters_.push_back(i);
  }
  if (casters_.empty()) return s;
  nearZ = std::max(nearZ, -box.radius - 2000.0f) - 1.0f;

  s.on = true;
  s.soft = light->shadows == LightShadows::kSoft;
  s.matrix = ShadowViewProjection(box, nearZ, box.radius);
  s.texel = box.texel;
  s.normalOffset = box.texel * light->shadowNormalBias;
  s.strength = light->shadowStrength;
  s.resolution = resolution;
  BuildBatches(casters_, BatchOrder::kByMesh, env, false, shadowBatches_);
  return s;
}

glm::vec3 ScenePass::SoftFocus(const Camera& camera, const ShadowState& shadow) const {
  // Where the player looks: the tagged object, else a little ahead of the camera.
  constexpr float kAhead = 8.0f, kRadius = 3.0f;
  glm::vec3 focus = camera.transform().position() + camera.transform().forward() * kAhead;
  for (const Record& r : records_)
    if (r.blob) {
      focus = r.center;
      break;
    }
  glm::vec4 c = shadow.matrix * glm::vec4(focus, 1.0f);
  float r = kRadius / (float(shadow.resolution) * shadow.texel);  // world units -> map units
  return {c.x, c.y, r * r};
}

void ScenePass::DrawShadowMap(const Camera& camera, const Light& light, ShadowState& shadow,
                              FrameStats& stats) {
  const GpuTarget& map = resources_.ShadowMap(shadow.resolution);
  // The map is still bound for sampling from the last frame; drawing into it then is a
  // feedback loop that drivers resolve slowly.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
  glViewport(0, 0, map.width, map.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f * light.shadowBias, 4.0f * light.shadowBias);
  glUseProgram(shadowProgram_->id());
  glUniformMatrix4fv(shadowProgram_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(shadow.matrix));
  for (const Batch& b : shadowBatches_) {
    // Faces turned away from the light hide behind the lit ones; double-sided ones cast both ways.
    if (b.material->doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    const GpuMesh& gm = resources_.Mesh(*b.mesh);
    glBindVertexArray(gm.vao);
    BindInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
    ++stats.drawCalls;
    ++stats.shadowDrawCalls;
    stats.triangles += gm.indexCount / 3 * int(b.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  // From light clip space to shadow map coordinates.
  const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
  shadow.matrix = bias * shadow.matrix;
  shadow.map = map.color;
  shadow.softFocus = SoftFocus(camera, shadow);
}

}  // namespace engine::gl
