/*
 * Turns Wavefront OBJ text into one indexed triangle mesh. LoadObj reads the whole file and hands
 * it to ParseObj, which collects positions, normals and texture coordinates line by line and makes
 * each face corner a vertex that equal corners share. Indices are resolved while the face is being
 * read, so a face can refer only to data listed above it. Bad input ends in a std::runtime_error
 * that names the source.
 */
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "engine/render/mesh.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& problem) {
  throw std::runtime_error(source + ":" + std::to_string(line) + ": " + problem);
}

/// OBJ indices are 1-based, negative ones count back from the end.
int Resolve(int index, size_t count) {
  // With a count of 8, index 1 gives 0, 8 gives 7, -1 gives 7 and -8 gives 0. Both 0 and 9 give
  // -1, which ParseObj reports as missing.
  if (index > 0 && size_t(index) <= count) return index - 1;
  if (index < 0 && size_t(-index) <= count) return int(count) + index;
  return -1;
}

}  // namespace

std::shared_ptr<Mesh> ParseObj(const std::string& text, const std::string& source) {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Keyed by the resolved position, uv and normal, so a corner that differs in any of them gets a
  // vertex of its own.
  std::map<std::tuple<int, int, int>, uint32_t> seen;
  bool missingNormals = false;

  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string tag;
    if (!(ls >> tag) || tag[0] == '#') continue;
    if (tag == "v" || tag == "vn") {
      glm::vec3 p;
      if (!(ls >> p.x >> p.y >> p.z)) Fail(source, lineNo, "expected three numbers");
      (tag == "v" ? positions : normals).push_back(p);
    } else if (tag == "vt") {
      glm::vec2 t;
      if (!(ls >> t.x >> t.y)) Fail(source, lineNo, "expected two numbers");
      uvs.push_back({t.x, 1.0f - t.y});  // OBJ counts v from the bottom of the image
    } else if (tag == "f") {
      std::vector<uint32_t> face;
      std::string corner;
      while (ls >> corner) {
        // 0 stands for a part left out, like the uv in "3//7".
        int idx[3] = {0, 0, 0};
        std::istringstream cs(corner);
        std::string part;
        for (int k = 0; k < 3 && std::getline(cs, part, '/'); ++k)
          if (!part.empty()) {
            char* end = nullptr;
            idx[k] = int(std::strtol(part.c_str(), &end, 10));
            if (*end != '\0') Fail(source, lineNo, "bad face corner: " + corner);
          }
        int p = Resolve(idx[0], positions.size());
        // -2 means the corner gives no uv, -1 that it gives one out of range; only the latter is
        // an error.
        int t = idx[1] ? Resolve(idx[1], uvs.size()) : -2;
        int n = idx[2] ? Resolve(idx[2], normals.size()) : -2;
        if (p < 0 || t == -1 || n == -1) Fail(source, lineNo, "face refers to a missing vertex: " + corner);
        auto key = std::make_tuple(p, t, n);
        auto it = seen.find(key);
        if (it == seen.end()) {
          missingNormals = missingNormals || n < 0;
          vertices.push_back({positions[size_t(p)], n >= 0 ? normals[size_t(n)] : glm::vec3(0),
                              t >= 0 ? uvs[size_t(t)] : glm::vec2(0)});
          it = seen.emplace(key, uint32_t(vertices.size() - 1)).first;
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) Fail(source, lineNo, "a face needs three corners");
      // Fans out from the first corner, which suits convex faces: corners 0 1 2 3 give (0, 1, 2)
      // and (0, 2, 3).
      for (size_t k = 1; k + 1 < face.size(); ++k)
        indices.insert(indices.end(), {face[0], face[k], face[k + 1]});
    }
    // Groups, objects, smoothing and material statements do not change the geometry.
  }
  if (indices.empty()) throw std::runtime_error(source + ": no faces");
  // One corner without a normal has all of them recomputed, even those the file gave. The cross
  // product keeps its length, so larger triangles weigh more.
  if (missingNormals) {
    for (Vertex& v : vertices) v.normal = glm::vec3(0);
    for (size_t k = 0; k < indices.size(); k += 3) {
      Vertex &a = vertices[indices[k]], &b = vertices[indices[k + 1]], &c = vertices[indices[k + 2]];
      glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += n, b.normal += n, c.normal += n;
    }
    // A sum of zero, from triangles without area or facing opposite ways, cannot be normalized and
    // becomes straight up.
    for (Vertex& v : vertices)
      v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices), source);
}

std::shared_ptr<Mesh> LoadObj(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open");
  std::stringstream text;
  text << file.rdbuf();
  return ParseObj(text.str(), path);
}

}  // namespace engine
