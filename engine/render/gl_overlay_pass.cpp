#include "engine/render/gl_overlay_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_shaders.h"

namespace engine::gl {
namespace {

// Rounds to the nearest step, so 0.5 gives 128. An alpha under half a step gives 0, which Draw
// treats as invisible.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

/// Whole pixels, within the screen: clips wider than it draw like no clip at all.
glm::ivec4 ScissorOf(const UiQuad& q, glm::ivec2 screen) {
  if (!q.clipped) return {0, 0, screen.x, screen.y};
  // Clamps while still a float, since converting an out-of-range float to int is undefined.
  auto px = [](float v, int limit) { return int(std::clamp(std::floor(v + 0.5f), 0.0f, float(limit))); };
  int x0 = px(q.clip.x, screen.x), y0 = px(q.clip.y, screen.y);
  // Rounds the far edge rather than the width, so adjoining clips meet: x 10.4 with width 20.2
  // runs from 10 to 31.
  int x1 = px(q.clip.x + q.clip.width, screen.x), y1 = px(q.clip.y + q.clip.height, screen.y);
  // A clip wholly off the screen ends up with no width or height, and Draw skips it.
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Near its own size a mipmapped image needs only its full-size level: the others would add a
// second bilinear lookup per pixel and nothing else.
bool NearNativeSize(const UiQuad& q) {
  if (!q.texture || !q.texture->options().mipmaps || q.texture->isRenderTarget() || q.perCornerUv)
    return false;
  return ShowsTexelsNearFullSize(q);
}

}  // namespace

OverlayPass::OverlayPass(Resources& resources, bool gles)
    : resources_(resources),
      program_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, {}, gles),
      plainProgram_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, {"PLAIN"}, gles) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the attribute layout and the index buffer bound below, so Draw
  // restores both by binding it alone.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Colours travel as four bytes and are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Unbound first, so that a later index buffer binding elsewhere does not replace the one
  // recorded here.
  glBindVertexArray(0);
  glUseProgram(program_.id());
  // Once is enough, since a uniform's value stays with its program; unit 0 is the one Draw binds
  // to.
  glUniform1i(program_.Uniform("uTexture"), 0);
}

OverlayPass::~OverlayPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void OverlayPass::WarmUp(glm::ivec2 screen) {
  UiBatch batch;
  std::vector<std::shared_ptr<Texture>> textures;
  // Each quad in a cell of its own, since the occlusion pass drops what a later one covers.
  constexpr float kCell = 8.0f;
  glm::vec2 at(0.0f);
  auto add = [&](glm::vec2 size, glm::vec4 tint, std::shared_ptr<const Texture> t) {
    batch.AddRect({at.x, at.y, size.x, size.y}, tint, std::move(t));
    at.x += kCell;
    if (at.x + kCell > float(screen.x)) at = {0.0f, at.y + kCell};
  };
  // Each opaque, so drawn without blending, and see-through, blended over what is beneath.
  const glm::vec4 tints[] = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)};
  for (glm::vec4 tint : tints) add({2, 2}, tint, nullptr);
  // The interface's two kinds of texture, image files and pixels made in memory (text), each
  // with sides of a power of two or not: the driver builds its sampling for each anew.
  for (TextureOptions options : {kImageFileOptions, TextureOptions{}})
    for (glm::ivec2 size : {glm::ivec2(4, 4), glm::ivec2(3, 3), glm::ivec2(4, 3), glm::ivec2(3, 4)}) {
      // Texels of two colours: a texture of one colour is drawn as a plain quad.
      Image image(size.x, size.y, {255, 255, 255, 255});
      image.rgba[0] = 0;
      auto t = Texture::FromImage(std::move(image), options);
      // Drawn smaller than it is, then at its own size: the two ways it is sampled.
      for (glm::vec4 tint : tints) {
        add({2, 2}, tint, t);
        add(glm::vec2(size), tint, t);
      }
      textures.push_back(std::move(t));
    }
  FrameStats unused;
  for (bool mipmaps : {true, false}) Draw(batch, screen, mipmaps, unused);
}

void OverlayPass::Draw(const UiBatch& batch, glm::ivec2 screen, bool mipmaps, FrameStats& stats) {
  const auto& quads = batch.quads();
  if (quads.empty()) return;

  // Invisible quads (hit targets, faded-out widgets) cost a full fill each if drawn.
  kept_.clear();
  // The list holds pointers into the batch, so the batch must stay unchanged until Draw returns.
  for (const UiQuad& q : quads)
    if (ToByte(q.color.w) > 0) kept_.push_back(&q);
  occlusion_.Apply(kept_);
  if (kept_.empty()) return;
  solid_.clear();
  // Filled only after the occlusion step, so that entry i describes the quad at position i of the
  // final list.
  for (const UiQuad* q : kept_) solid_.push_back(occlusion_.Solid(*q));
  vertices_.clear();
  vertices_.reserve(kept_.size() * 4);
  for (const UiQuad* quad : kept_) {
    const UiQuad& q = *quad;
    float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.z, v1 = q.uv.w;
    // A render target's rows run bottom-up; show it the way its camera saw it.
    if (q.texture && q.texture->isRenderTarget()) v0 = 1.0f - v0, v1 = 1.0f - v1;
    // Listed in the order of the quad's corners; the two must change together.
    glm::vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    if (q.perCornerUv)
      for (int k = 0; k < 4; ++k)
        uvs[k] = {q.cornerUv[k].x,
                  q.texture && q.texture->isRenderTarget() ? 1.0f - q.cornerUv[k].y : q.cornerUv[k].y};
    uint8_t c[4] = {ToByte(q.color.x), ToByte(q.color.y), ToByte(q.color.z), ToByte(q.color.w)};
    for (int k = 0; k < 4; ++k) vertices_.push_back({q.corners[k], uvs[k], {c[0], c[1], c[2], c[3]}});
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage on each call lets the driver avoid waiting for a draw that still reads the old
  // vertices.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // The index pattern is the same for any batch, so the buffer is rebuilt only to grow: going from
  // 100 to 101 quads makes room for 200. Quad 1 gets 4, 5, 6, 4, 6, 7.
  if (kept_.size() > indexQuads_) {
    indexQuads_ = std::max(kept_.size(), indexQuads_ * 2);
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
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would leave it at 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // Uniforms belong to a program, so both need the screen size.
  for (Program* p : {&program_, &plainProgram_}) {
    glUseProgram(p->id());
    glUniform2f(p->Uniform("uScreen"), float(screen.x), float(screen.y));
  }
  glActiveTexture(GL_TEXTURE0);

  const Program* bound = nullptr;
  size_t start = 0;
  while (start < kept_.size()) {
    const UiQuad& first = *kept_[start];
    const Texture* texture = first.texture.get();
    glm::ivec4 scissor = ScissorOf(first, screen);
    auto topLevelOnly = [&](const UiQuad& q) {
      // With mipmaps on, only quads near native size skip the smaller levels; with them off, each
      // mipmapped texture does, apart from render targets.
      return mipmaps ? NearNativeSize(q)
                     : q.texture && q.texture->options().mipmaps && !q.texture->isRenderTarget();
    };
    bool native = topLevelOnly(first);
    size_t end = start + 1;
    // Each condition stands for state set once per call below; a new kind of per-quad state needs
    // its own test here.
    while (end < kept_.size() && kept_[end]->texture.get() == texture &&
           ScissorOf(*kept_[end], screen) == scissor && topLevelOnly(*kept_[end]) == native &&
           solid_[end] == solid_[start])
      ++end;
    if (scissor.z > 0 && scissor.w > 0) {
      // A plain coloured quad needs no texture lookup at all.
      const Program* program = texture ? &program_ : &plainProgram_;
      if (program != bound) glUseProgram(program->id());
      bound = program;
      if (texture) {
        glBindTexture(GL_TEXTURE_2D, resources_.Texture(first.texture));
        // A bound sampler overrides the texture's own settings and 0 gives them back, so a
        // textured run has to set one or the other.
        glBindSampler(
            0, native ? resources_.Sampler(texture->options().filter, texture->options().wrap, false) : 0);
      }
      glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
      // Blending reads every pixel beneath: a solid quad replaces them all the same.
      if (solid_[start])
        glDisable(GL_BLEND);
      else
        glEnable(GL_BLEND);
      // The last argument is a byte offset into the index buffer: a run starting at quad 3 begins
      // at 3 * 6 * 4 = 72.
      glDrawElements(GL_TRIANGLES, GLsizei((end - start) * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
      ++stats.drawCalls;
      ++stats.overlayDrawCalls;
      stats.triangles += int(end - start) * 2;
    }
    start = end;
  }
  // A sampler left on unit 0 would override the filtering of the next texture drawn there. Depth
  // testing and face culling stay off, so a later pass that wants them must enable them itself.
  glBindSampler(0, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // Depth clears obey this mask too, so leaving it off would keep the next clear from touching the
  // depth buffer.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl
