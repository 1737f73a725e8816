// The blob part of the scene pass: where there is no shadow map, a tagged object (the player's
// ball) still sits on a soft shadow, laid on the highest box of ground below it.
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/light.h"

namespace engine::gl {

void ScenePass::DrawBlobShadows(const Camera& camera, const Environment& env, FrameStats& stats) {
  constexpr float kLift = 0.02f;        // above the ground, against z-fighting
  constexpr float kFadeHeights = 4.0f;  // gone when the object is this many radii up
  bool programSet = false;
  for (const Record& r : records_) {
    if (!r.blob || !(r.layerBit & camera.cullingMask)) continue;
    float radius = std::max(r.extents.x, r.extents.z);
    float bottom = r.center.y - r.extents.y;
    // The ground is what the world boxes say: the highest top under the centre, below the object.
    float ground = -1e30f;
    for (const Record& g : records_) {
      if (g.blob || g.transparent || !g.receiveShadows) continue;
      float top = g.center.y + g.extents.y;
      if (top > bottom + radius * 0.5f || top <= ground) continue;
      if (std::abs(r.center.x - g.center.x) > g.extents.x || std::abs(r.center.z - g.center.z) > g.extents.z)
        continue;
      ground = top;
    }
    float height = std::max(bottom - ground, 0.0f);
    float fade = 1.0f - height / (kFadeHeights * radius);
    if (ground < -1e29f || fade <= 0.0f) continue;
    if (!programSet) {
      glUseProgram(blobProgram_->id());
      glUniformMatrix4fv(blobProgram_->Uniform("uViewProj"), 1, GL_FALSE,
                         glm::value_ptr(camera.viewProjectionMatrix()));
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glBindVertexArray(resources_.emptyVertexArray());
      programSet = true;
    }
    float strength = env.light ? env.light->shadowStrength : 0.5f;
    glUniform4f(blobProgram_->Uniform("uBlob"), r.center.x, ground + kLift, r.center.z, radius * 1.1f);
    glUniform1f(blobProgram_->Uniform("uAlpha"), strength * fade);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.drawCalls;
    stats.triangles += 2;
  }
  if (programSet) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

}  // namespace engine::gl
