#pragma once
// GPU copies of meshes, textures and render targets, made on first use, refreshed when the
// source changes, and freed once the source object is gone. Keyed by the sources' ids, so a
// new object at a dead one's address never picks up a stale copy.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
};

struct GpuTarget {
  GLuint fbo = 0;
  GLuint depth = 0;
  GLuint color = 0;
  int width = 0;
  int height = 0;
};

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  /// The mesh's vertex array; instance attributes 3..9 are enabled with divisor 1 and pointed by
  /// the caller before each draw.
  const GpuMesh& Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
  /// The texture's GL name, uploaded or refreshed as needed; null gives a 1x1 white texture.
  GLuint Texture(const std::shared_ptr<const engine::Texture>& texture);
  /// A sampler object that overrides a texture's own filter and wrap (mipmapped: the texture has
  /// mipmaps to filter between).
  GLuint Sampler(TextureFilter filter, TextureWrap wrap, bool mipmapped);
  /// Colour + depth framebuffer of a render target, resized with it.
  const GpuTarget& Target(const std::shared_ptr<RenderTexture>& target);
  /// A cube map from six square face textures (+x, -x, +y, -y, +z, -z).
  GLuint Cubemap(const std::array<std::shared_ptr<const engine::Texture>, 6>& faces);
  /// The depth texture of the shadow map at this resolution, with its framebuffer.
  const GpuTarget& ShadowMap(int resolution);
  GLuint whiteTexture() const { return white_; }
  GLuint emptyVertexArray() const { return emptyVao_; }

  /// Frees the copies of sources that died since the last call.
  void Purge();

 private:
  template <class Source, class Gpu>
  struct Entry {
    std::weak_ptr<Source> source;
    Gpu gpu;
    uint64_t version = 0;
  };

  void Upload(const engine::Texture& texture, GLuint name);

  std::unordered_map<uint64_t, Entry<const engine::Mesh, GpuMesh>> meshes_;
  std::unordered_map<uint64_t, Entry<const engine::Texture, GLuint>> textures_;
  std::unordered_map<uint64_t, Entry<RenderTexture, GpuTarget>> targets_;
  std::unordered_map<uint64_t, Entry<const engine::Texture, GLuint>> cubemaps_;  // keyed by the +x face
  GLuint samplers_[8] = {};
  GpuTarget shadow_;
  GLuint white_ = 0;
  GLuint emptyVao_ = 0;
};

}  // namespace engine::gl
