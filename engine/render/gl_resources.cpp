/*
 * Keeps the GL objects that stand for engine meshes, textures, cube maps and render targets in
 * maps keyed by source id. A lookup makes the object on a miss; textures are uploaded again when
 * their version changes, and targets are rebuilt when their size or colour texture changes. Each
 * entry holds its source weakly, so the cache does not keep assets alive and Purge can tell which
 * copies to free. Samplers, the shadow map, the white texture and the empty vertex array live
 * until the destructor. All of it needs the GL context current.
 */
#include "engine/render/gl_resources.h"

#include <stdexcept>
#include <string>

namespace engine::gl {
namespace {

void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  m = {};
}

// The colour texture is not deleted here. A render texture's colour belongs to the texture map,
// and the shadow map's must be deleted by the caller beforehand, because the reset forgets its
// name.
void DeleteTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

// Checks the framebuffer bound at the moment, so it has to follow the attachments directly.
void CheckFramebuffer(const char* what) {
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string(what) + " framebuffer incomplete: " + std::to_string(status));
}

}  // namespace

Resources::Resources() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
}

Resources::~Resources() {
  for (auto& [id, e] : meshes_) DeleteMesh(e.gpu);
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.gpu);
  for (auto& [id, e] : cubemaps_) glDeleteTextures(1, &e.gpu);
  for (auto& [id, e] : targets_) DeleteTarget(e.gpu);
  // The shadow map's depth texture is in no map, so it is freed here before DeleteTarget clears
  // the name.
  if (shadow_.color) glDeleteTextures(1, &shadow_.color);
  DeleteTarget(shadow_);
  glDeleteTextures(1, &white_);
  for (GLuint s : samplers_)
    if (s) glDeleteSamplers(1, &s);
  glDeleteVertexArrays(1, &emptyVao_);
}

const GpuMesh& Resources::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
  auto [it, added] = meshes_.try_emplace(mesh->id());
  // A mesh is uploaded once per id; a known one returns without a look at its contents.
  if (!added) return it->second.gpu;
  it->second.source = mesh;
  GpuMesh& g = it->second.gpu;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(Vertex)), mesh->vertices().data(),
               GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this must happen while it is bound. The
  // vertex buffer is recorded by the pointer calls below instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // Slots 3 to 6 take the columns of the model matrix, 7 the colour, 8 the emissive and 9 the
  // texture transform. A divisor of 1 advances them once per instance instead of once per vertex.
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  g.indexCount = GLsizei(mesh->indices().size());
  return g;
}

// Leaves the texture bound on the active unit, so callers that track bindings must bind again
// afterwards.
void Resources::Upload(const engine::Texture& t, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  const TextureOptions& o = t.options();
  if (t.isRenderTarget()) {
    // A render target gets storage only; its pixels come from drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.image().rgba.data());
  }
  // Lower levels of a render target would go stale with each draw, so it gets none. The minifying
  // filter must then avoid mipmaps too, or the texture counts as incomplete.
  bool mips = o.mipmaps && !t.isRenderTarget();
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  GLint mag = o.filter == TextureFilter::kNearest ? GL_NEAREST : GL_LINEAR;
  GLint min = mips ? (mag == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  GLint wrap = o.wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint Resources::Texture(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture) return white_;
  auto [it, added] = textures_.try_emplace(texture->id());
  auto& e = it->second;
  if (added) {
    e.source = texture;
    glGenTextures(1, &e.gpu);
  }
  // A new entry starts at version 0, so the first upload relies on texture versions that start
  // above 0.
  if (e.version != texture->version()) {
    Upload(*texture, e.gpu);
    e.version = texture->version();
  }
  return e.gpu;
}

const GpuTarget& Resources::Target(const std::shared_ptr<RenderTexture>& target) {
  // Fetched first, because this call also gives the colour texture its storage at the present size
  // before it is attached.
  GLuint color = Texture(target->texture());
  auto [it, added] = targets_.try_emplace(target->id());
  auto& e = it->second;
  if (added) e.source = target;
  GpuTarget& g = e.gpu;
  // The depth buffer has to match the colour's size, so a change of either size or colour name
  // rebuilds both. A rebuild leaves the new framebuffer bound while a reuse binds nothing, so
  // callers bind it themselves.
  if (g.fbo && g.color == color && g.width == target->width() && g.height == target->height()) return g;
  DeleteTarget(g);
  g.color = color;
  g.width = target->width();
  g.height = target->height();
  glGenFramebuffers(1, &g.fbo);
  glGenRenderbuffers(1, &g.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  CheckFramebuffer("render texture");
  return g;
}

GLuint Resources::Sampler(TextureFilter filter, TextureWrap wrap, bool mipmapped) {
  // Three choices make an index from 0 to 7: nearest, repeating and mipmapped gives 4 + 0 + 1 = 5.
  // The reference lets the new name land straight in its slot.
  GLuint& s = samplers_[(filter == TextureFilter::kNearest ? 4 : 0) + (wrap == TextureWrap::kClamp ? 2 : 0) +
                        (mipmapped ? 1 : 0)];
  if (s) return s;
  glGenSamplers(1, &s);
  GLint mag = filter == TextureFilter::kNearest ? GL_NEAREST : GL_LINEAR;
  GLint min = mipmapped ? (mag == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  GLint w = wrap == TextureWrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, min);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, mag);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, w);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, w);
  return s;
}

GLuint Resources::Cubemap(const std::array<std::shared_ptr<const engine::Texture>, 6>& faces) {
  // The first face alone is the key, so it must not be null, and a later call with the same one
  // returns the cube map already built.
  auto [it, added] = cubemaps_.try_emplace(faces[0]->id());
  auto& e = it->second;
  if (!added) return e.gpu;
  e.source = faces[0];
  glGenTextures(1, &e.gpu);
  glBindTexture(GL_TEXTURE_CUBE_MAP, e.gpu);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int i = 0; i < 6; ++i) {
    const engine::Texture& f = *faces[size_t(i)];
    // The six face targets are consecutive constants, so i = 3 lands on -y.
    glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA8, f.width(), f.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, f.image().rgba.data());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  return e.gpu;
}

const GpuTarget& Resources::ShadowMap(int resolution) {
  // One shadow map exists at a time; asking for another resolution throws the old one away, so
  // switching back and forth allocates each time.
  if (shadow_.fbo && shadow_.width == resolution) return shadow_;
  if (shadow_.color) glDeleteTextures(1, &shadow_.color);
  DeleteTarget(shadow_);
  shadow_.width = shadow_.height = resolution;
  glGenTextures(1, &shadow_.color);  // the depth texture the scene samples
  glBindTexture(GL_TEXTURE_2D, shadow_.color);
  // Float depth: Mesa's software rasteriser looks it up faster than 24-bit depth, same picture.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a shadow sampler return the result of comparing its reference with the stored depth,
  // instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.color, 0);
  // There is no colour attachment, and desktop GL 3.3 calls the framebuffer incomplete while a
  // draw or read buffer still points at one.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  CheckFramebuffer("shadow map");
  return shadow_;
}

void Resources::Purge() {
  auto sweep = [](auto& map, auto&& free) {
    // Erasing returns the next entry, so the loop steps forward by itself only when it keeps one.
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.source.expired()) {
        free(it->second.gpu);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(meshes_, [](GpuMesh& m) { DeleteMesh(m); });
  sweep(textures_, [](GLuint& t) { glDeleteTextures(1, &t); });
  sweep(cubemaps_, [](GLuint& t) { glDeleteTextures(1, &t); });
  sweep(targets_, [](GpuTarget& t) { DeleteTarget(t); });
}

}  // namespace engine::gl
