#include "engine/render/gl_overlay_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_shaders.h"

namespace engine::gl {
namespace {

uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// Whole pixels, within the screen: clips wider than it draw like no clip at all.
glm::ivec4 ScissorOf(const UiQuad& q, glm::ivec2 screen) {
  if (!q.clipped) return {0, 0, screen.x, screen.y};
  auto px = [](float v, int limit) { return int(std::clamp(std::floor(v + 0.5f), 0.0f, float(limit))); };
  int x0 = px(q.clip.x, screen.x), y0 = px(q.clip.y, screen.y);
  int x1 = px(q.clip.x + q.clip.width, screen.x), y1 = px(q.clip.y + q.clip.height, screen.y);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

OverlayPass::OverlayPass(Resources& resources, bool gles)
    : resources_(resources),
      program_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, {}, gles) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  glUseProgram(program_.id());
  glUniform1i(program_.Uniform("uTexture"), 0);
}

OverlayPass::~OverlayPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void OverlayPass::Draw(const UiBatch& batch, glm::ivec2 screen, FrameStats& stats) {
  const auto& quads = batch.quads();
  if (quads.empty()) return;

  vertices_.clear();
  vertices_.reserve(quads.size() * 4);
  for (const UiQuad& q : quads) {
    float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.z, v1 = q.uv.w;
    // A render target's rows run bottom-up; show it the way its camera saw it.
    if (q.texture && q.texture->isRenderTarget()) v0 = 1.0f - v0, v1 = 1.0f - v1;
    glm::vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (q.perCornerUv)
      for (int k = 0; k < 4; ++k)
        uvs[k] = {q.cornerUv[k].x, q.texture && q.texture->isRenderTarget() ? 1.0f - q.cornerUv[k].y : q.cornerUv[k].y};
    uint8_t c[4] = {ToByte(q.color.x), ToByte(q.color.y), ToByte(q.color.z), ToByte(q.color.w)};
    for (int k = 0; k < 4; ++k) vertices_.push_back({q.corners[k], uvs[k], {c[0], c[1], c[2], c[3]}});
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  if (quads.size() > indexQuads_) {
    indexQuads_ = std::max(quads.size(), indexQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    for (uint32_t k = 0; k < indexQuads_; ++k)
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(k * 4 + i);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_.id());
  glUniform2f(program_.Uniform("uScreen"), float(screen.x), float(screen.y));
  glActiveTexture(GL_TEXTURE0);

  size_t start = 0;
  while (start < quads.size()) {
    const Texture* texture = quads[start].texture.get();
    glm::ivec4 scissor = ScissorOf(quads[start], screen);
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture.get() == texture &&
           ScissorOf(quads[end], screen) == scissor)
      ++end;
    if (scissor.z > 0 && scissor.w > 0) {
      glBindTexture(GL_TEXTURE_2D, resources_.Texture(quads[start].texture));
      glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
      glDrawElements(GL_TRIANGLES, GLsizei((end - start) * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
      ++stats.drawCalls;
      ++stats.overlayDrawCalls;
      stats.triangles += int(end - start) * 2;
    }
    start = end;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl
