// The sky part of the scene pass: one triangle at the far plane, drawn where nothing else was.
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/light.h"
#include "engine/scene/transform.h"

namespace engine::gl {

void ScenePass::DrawSky(const Camera& camera, const Environment& env, FrameStats& stats) {
  const SkyboxLook& sky = env.skybox->sky;
  bool cube = sky.hasCubemap();
  Program& p = *skyPrograms_[cube ? 1 : 0];
  glUseProgram(p.id());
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
  glm::vec3 sunDir =
      sky.sunDirection ? *sky.sunDirection : (env.light ? -env.light->direction() : glm::vec3(0, 1, 0));
  glUniform3fv(p.Uniform("uSunDir"), 1, glm::value_ptr(sunDir));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(sky.sunColor));
  glUniform3f(p.Uniform("uSun"), sky.sun ? 1.0f : 0.0f, std::cos(glm::radians(sky.sunSize)), sky.sunGlow);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // at the far plane: passes only where nothing was drawn
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(resources_.emptyVertexArray());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  ++stats.triangles;
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
