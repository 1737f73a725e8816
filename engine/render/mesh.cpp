/*
 * Validates a triangle list once at construction, gives it an id and computes its bounding box.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <stdexcept>

namespace engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  static std::atomic<uint64_t> next{1};
  id_ = next++;
  if (indices_.size() % 3 != 0)
    throw std::invalid_argument("mesh " + name_ + ": index count is not a multiple of 3");
  for (uint32_t i : indices_)
    if (i >= vertices_.size()) throw std::invalid_argument("mesh " + name_ + ": index out of range");
  if (!vertices_.empty()) {
    // Starts from a real vertex: from the zero defaults, a mesh spanning x 5 to 7 would get bounds
    // from 0 to 7.
    bounds_.min = bounds_.max = vertices_[0].position;
    for (const Vertex& v : vertices_) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
  }
}

}  // namespace engine
