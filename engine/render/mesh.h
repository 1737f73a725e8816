#pragma once
// Triangle meshes in memory: interleaved position, normal and uv per vertex, 32-bit indices.
// Front faces wind clockwise seen from outside (left-handed world: +x right, +y up, +z forward).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = {});
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Unique for the life of the process; GPU caches key on it.
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  uint64_t id_;
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

/// Wavefront OBJ (v, vt, vn, f; polygons fanned into triangles). Throws std::runtime_error with
/// the file and line of the fault.
std::shared_ptr<Mesh> LoadObj(const std::string& path);
std::shared_ptr<Mesh> ParseObj(const std::string& text, const std::string& sourceName);

}  // namespace engine
