// The sky part of the scene pass: a grid at the far plane, drawn where nothing else was.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/light.h"
#include "engine/scene/transform.h"

namespace engine::gl {
namespace {

// Rows follow the gradient, which runs up the screen; a few columns follow its bend with the lens.
constexpr int kSkyColumns = 6;
constexpr int kSkyRows = 48;

// Whether the sun's disc or its bright core can fall inside the camera's view cone.
bool SunMayShow(const Camera& camera, glm::vec3 sunDir, float sunSize) {
  float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  float halfDiagonal = std::atan(t * std::sqrt(1.0f + camera.aspect() * camera.aspect()));
  // The glow is per vertex elsewhere; within ~12 degrees of the sun it bends too sharply for that.
  constexpr float kCoreDegrees = 12.0f;
  float reach = halfDiagonal + glm::radians(sunSize + kCoreDegrees);
  float cosAngle = glm::dot(glm::normalize(sunDir), camera.transform().forward());
  return reach >= glm::pi<float>() || cosAngle >= std::cos(reach);
}

}  // namespace

void ScenePass::DrawSky(const Camera& camera, const Environment& env, FrameStats& stats) {
  const SkyboxLook& sky = env.skybox->sky;
  glm::vec3 sunDir =
      sky.sunDirection ? *sky.sunDirection : (env.light ? -env.light->direction() : glm::vec3(0, 1, 0));
  bool disc = sky.sun && SunMayShow(camera, sunDir, sky.sunSize);
  // The warm-up builds both, since the camera may turn to the sun in play.
  if (warmUp_ && sky.sun && !disc) DrawSkyWith(camera, env, sunDir, true, stats);
  DrawSkyWith(camera, env, sunDir, disc, stats);
}

void ScenePass::DrawSkyWith(const Camera& camera, const Environment& env, glm::vec3 sunDir, bool disc,
                            FrameStats& stats) {
  const SkyboxLook& sky = env.skybox->sky;
  bool cube = sky.hasCubemap();
  Program& p = *skyPrograms_[(cube ? 2 : 0) + (disc ? 1 : 0)];
  glUseProgram(p.id());
  glUniform2i(p.Uniform("uGrid"), kSkyColumns, kSkyRows);
  // Direction only: the sky sits at infinity around the camera.
  glm::mat4 inv = glm::inverse(camera.viewProjectionMatrix());
  glUniformMatrix4fv(p.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glm::vec3 camPos = camera.transform().position();
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(camPos));
  if (cube) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, resources_.Cubemap(sky.cubemap));
    glUniform1i(p.Uniform("uCube"), 0);
  } else {
    glUniform3fv(p.Uniform("uTop"), 1, glm::value_ptr(glm::vec3(sky.top)));
    glUniform3fv(p.Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(sky.horizon)));
    glUniform3fv(p.Uniform("uBottom"), 1, glm::value_ptr(glm::vec3(sky.bottom)));
    glUniform2f(p.Uniform("uExponents"), sky.topExponent, sky.bottomExponent);
  }
  glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(sunDir));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sky.sunColor));
  glUniform3f(p.Uniform("uSun"), sky.sun ? 1.0f : 0.0f, std::cos(glm::radians(sky.sunSize)), sky.sunGlow);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // at the far plane: passes only where nothing was drawn
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(resources_.emptyVertexArray());
  glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
  ++stats.drawCalls;
  stats.triangles += kSkyColumns * kSkyRows * 2;
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
