/*
 * Builds meshes for parametric shapes and shares them between users. ParsePrimitiveDesc reads and
 * checks a description; SharedPrimitive looks it up in a process-wide cache and on a miss calls
 * MakePrimitive, which runs one generator on a Builder and ends with Finish. Generators only
 * append vertices and indices, and Finish settles the winding, so it must come last.
 * CoarserPrimitive only derives a description with less detail and builds nothing.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/render/render_fields.h"

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// The vertices and triangle indices a generator fills in. Add returns the index of the new vertex
// for use in triangles.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    v.push_back({p, n, uv});
    return uint32_t(v.size() - 1);
  }
  // Takes the corners in order around the quad and splits it along the diagonal from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { i.insert(i.end(), {a, b, c, a, c, d}); }
  /// A (cols+1) x (rows+1) vertex grid added row by row starting at `first`.
  void Grid(uint32_t first, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // With 4 columns a row holds 5 vertices, so the first cell joins 0, 1, 6 and 5.
        uint32_t a = first + uint32_t(r * (cols + 1) + c);
        Quad(a, a + 1, a + uint32_t(cols) + 2, a + uint32_t(cols) + 1);
      }
  }

  /// Generators do not care about their parameter orientation; this makes every triangle wind
  /// the one way the renderer culls by (its face normal along the vertex normals), and drops
  /// the slivers that poles and zero-length bands leave behind.
  std::shared_ptr<Mesh> Finish(std::string name) {
    std::vector<uint32_t> kept;
    kept.reserve(i.size());
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
      uint32_t a = i[t], b = i[t + 1], c = i[t + 2];
      // The cross product is twice the triangle's area long, so the limit on its square drops
      // areas below about 5e-8.
      glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
      if (glm::dot(face, face) < 1e-14f) continue;
      // Summing the three normals gives one direction to compare with even on curved surfaces,
      // where they differ. Swapping two corners reverses the winding.
      if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
      kept.insert(kept.end(), {a, b, c});
    }
    // Moves the vertices out, so the builder is used up afterwards.
    return std::make_shared<Mesh>(std::move(v), std::move(kept), std::move(name));
  }
};

void Box(Builder& b, glm::vec3 size) {
  glm::vec3 h = size * 0.5f;
  // Each face adds four vertices of its own, since a corner shared between faces could not hold
  // three flat normals.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (glm::vec3 n : normals) {
    // On the side faces u runs level and w comes out pointing down, which puts v 0 at the top
    // edge. The top and bottom need a separate u because the side formula would give zero there.
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(-n.z, 0, n.x);
    glm::vec3 w = glm::cross(n, u);
    // Picks a corner of the cube from -1 to 1 and scales it per axis by half the size. For size
    // (2, 4, 6), corner(-1, -1) on the +x face is (1, 2, -3).
    auto corner = [&](float su, float sw) { return (n + u * su + w * sw) * h; };
    uint32_t a = b.Add(corner(-1, -1), n, {0, 0});
    uint32_t c = b.Add(corner(1, -1), n, {1, 0});
    uint32_t d = b.Add(corner(1, 1), n, {1, 1});
    uint32_t e = b.Add(corner(-1, 1), n, {0, 1});
    b.Quad(a, c, d, e);
  }
}

/// Latitude rows from the top pole to the bottom pole; a capsule spreads its hemispheres apart by
/// `stretch` and gets its straight band from the duplicated equator.
void Capsule(Builder& b, float radius, float stretch, int segments, int rings) {
  // The builder may already hold vertices, so the grid is offset by their number.
  uint32_t first = uint32_t(b.v.size());
  int rows = 0;
  for (int half = 0; half < 2; ++half) {
    for (int j = 0; j <= rings; ++j) {
      // With 2 rings the halves give 0, 45, 90 and 90, 135, 180 degrees. The two rows at 90 are
      // shifted apart by the stretch; when it is 0, as for a sphere, the band between them has no
      // height and Finish drops it.
      float theta = (float(half * rings + j) / float(2 * rings)) * kPi;
      float y = std::cos(theta), s = std::sin(theta);
      float offset = (half == 0 ? 0.5f : -0.5f) * stretch;
      float vCoord = 1.0f - float(half * rings + j) / float(2 * rings);
      // The last column repeats the first position with u at 1 instead of 0. Sharing the vertices
      // would run the whole texture backwards across the final segment.
      for (int k = 0; k <= segments; ++k) {
        float phi = float(k) / float(segments) * 2.0f * kPi;
        glm::vec3 n{s * std::cos(phi), y, s * std::sin(phi)};
        b.Add(n * radius + glm::vec3(0, offset, 0), n, {float(k) / float(segments), vCoord});
      }
      ++rows;
    }
  }
  // There are 2 * (rings + 1) rows, so 8 rings give 18 rows and 17 bands.
  b.Grid(first, segments, rows - 1);
}

void Cylinder(Builder& b, float radius, float height, int segments) {
  float h = height * 0.5f;
  uint32_t first = uint32_t(b.v.size());
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k <= segments; ++k) {
      float phi = float(k) / float(segments) * 2.0f * kPi;
      glm::vec3 n{std::cos(phi), 0, std::sin(phi)};
      b.Add(n * radius + glm::vec3(0, row == 0 ? h : -h, 0), n,
            {float(k) / float(segments), row == 0 ? 1.0f : 0.0f});
    }
  b.Grid(first, segments, 1);
  // The caps get their own rim vertices because their normals point along the axis, not outwards;
  // that keeps the edge sharp.
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n{0, side, 0};
    uint32_t centre = b.Add({0, side * h, 0}, n, {0.5f, 0.5f});
    for (int k = 0; k <= segments; ++k) {
      float phi = float(k) / float(segments) * 2.0f * kPi;
      glm::vec2 c{std::cos(phi), std::sin(phi)};
      b.Add({c.x * radius, side * h, c.y * radius}, n, c * 0.5f + 0.5f);
    }
    // Rim vertices follow the centre directly, so the one at step k is centre + 1 + k. The last
    // triangle uses the repeated rim vertex.
    for (int k = 0; k < segments; ++k)
      b.i.insert(b.i.end(), {centre, centre + 1 + uint32_t(k), centre + 2 + uint32_t(k)});
  }
}

// A single face towards +y, with no underside.
void Plane(Builder& b, glm::vec2 size) {
  glm::vec2 h = size * 0.5f;
  glm::vec3 n{0, 1, 0};
  uint32_t a = b.Add({-h.x, 0, -h.y}, n, {0, 0});
  uint32_t c = b.Add({h.x, 0, -h.y}, n, {1, 0});
  uint32_t d = b.Add({h.x, 0, h.y}, n, {1, 1});
  uint32_t e = b.Add({-h.x, 0, h.y}, n, {0, 1});
  b.Quad(a, c, d, e);
}

// The radius runs to the middle of the tube: radius 1 and tube 0.25 span 0.75 to 1.25 from the
// axis. Both directions repeat their first row or column for the texture.
void Torus(Builder& b, float radius, float tube, int segments, int sides) {
  uint32_t first = uint32_t(b.v.size());
  for (int j = 0; j <= sides; ++j) {
    float t = float(j) / float(sides) * 2.0f * kPi;
    for (int k = 0; k <= segments; ++k) {
      float phi = float(k) / float(segments) * 2.0f * kPi;
      glm::vec3 around{std::cos(phi), 0, std::sin(phi)};
      glm::vec3 n = around * std::cos(t) + glm::vec3(0, std::sin(t), 0);
      b.Add(around * radius + n * tube, n, {float(k) / float(segments), float(j) / float(sides)});
    }
  }
  b.Grid(first, segments, sides);
}

void Ring(Builder& b, float inner, float outer, int segments) {
  // The flat band is built twice with opposite normals. Finish winds each copy its own way, so the
  // ring shows from above and below in spite of culling.
  for (float side : {1.0f, -1.0f}) {
    uint32_t first = uint32_t(b.v.size());
    for (float r : {inner, outer})
      for (int k = 0; k <= segments; ++k) {
        float phi = float(k) / float(segments) * 2.0f * kPi;
        glm::vec2 c{std::cos(phi), std::sin(phi)};
        // Lays the texture flat as on a full disc: with inner 0.5 and outer 1, the inner circle
        // spans uv 0.25 to 0.75 and the outer one 0 to 1.
        b.Add({c.x * r, 0, c.y * r}, {0, side, 0}, c * (r / outer) * 0.5f + 0.5f);
      }
    b.Grid(first, segments, 1);
  }
}

}  // namespace

std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name) {
  static const std::pair<std::string_view, PrimitiveShape> kNames[] = {
      {"box", PrimitiveShape::kBox},           {"sphere", PrimitiveShape::kSphere},
      {"cylinder", PrimitiveShape::kCylinder}, {"capsule", PrimitiveShape::kCapsule},
      {"plane", PrimitiveShape::kPlane},       {"torus", PrimitiveShape::kTorus},
      {"ring", PrimitiveShape::kRing}};
  for (auto& [n, s] : kNames)
    if (n == name) return s;
  return std::nullopt;
}

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::kBox:
      return "box";
    case PrimitiveShape::kSphere:
      return "sphere";
    case PrimitiveShape::kCylinder:
      return "cylinder";
    case PrimitiveShape::kCapsule:
      return "capsule";
    case PrimitiveShape::kPlane:
      return "plane";
    case PrimitiveShape::kTorus:
      return "torus";
    case PrimitiveShape::kRing:
      return "ring";
  }
  return "?";
}

PrimitiveDesc ParsePrimitiveDesc(FieldReader& f) {
  using render_fields::Check;
  PrimitiveDesc d;
  std::string name = f.Require<std::string>("mesh");
  auto shape = PrimitiveShapeFromName(name);
  // Must come before shape is dereferenced, as an unknown name leaves it empty.
  Check(shape.has_value(), "mesh",
        "unknown primitive \"" + name + "\" (box, sphere, cylinder, capsule, plane, torus, ring)");
  d.shape = *shape;
  const nlohmann::json* size = f.Raw("size");
  // A plane may give just its x and z extents: [4, 6] becomes (4, 0, 6). Three numbers work as
  // well, and y is then ignored when the mesh is built.
  if (d.shape == PrimitiveShape::kPlane && size && size->is_array() && size->size() == 2) {
    glm::vec2 s = f.Get<glm::vec2>("size", {1, 1});
    d.size = {s.x, 0.0f, s.y};
  } else {
    f.Read("size", d.size);
  }
  f.Read("radius", d.radius);
  f.Read("height", d.height);
  f.Read("tube", d.tube);
  f.Read("innerRadius", d.innerRadius);
  f.Read("segments", d.segments);
  f.Read("rings", d.rings);
  // These checks hold whatever the shape reads, so a radius of 0 is refused even for a box. Only a
  // plane may have no y size, and only a ring needs its inner radius below the outer.
  Check(d.size.x > 0 && d.size.z > 0 && (d.size.y > 0 || d.shape == PrimitiveShape::kPlane), "size",
        "must be positive");
  Check(d.radius > 0, "radius", "must be positive");
  Check(d.height > 0, "height", "must be positive");
  Check(d.tube > 0, "tube", "must be positive");
  Check(d.innerRadius >= 0 && (d.shape != PrimitiveShape::kRing || d.innerRadius < d.radius), "innerRadius",
        "must be at least 0 and below radius");
  // Fewer than 3 segments enclose no area. At the upper limits a capsule has 258 rows of 257
  // vertices, 66306 in all, more than 16-bit indices could address.
  Check(d.segments >= 3 && d.segments <= 256, "segments", "must be from 3 to 256");
  Check(d.rings >= 1 && d.rings <= 128, "rings", "must be from 1 to 128");
  return d;
}

std::shared_ptr<Mesh> MakePrimitive(const PrimitiveDesc& d) {
  Builder b;
  switch (d.shape) {
    case PrimitiveShape::kBox:
      Box(b, d.size);
      break;
    case PrimitiveShape::kSphere:
      Capsule(b, d.radius, 0.0f, d.segments, d.rings);
      break;
    case PrimitiveShape::kCapsule:
      // The height includes both round ends: height 2 with radius 0.5 leaves a straight part of 1.
      // A height under twice the radius gives a sphere.
      Capsule(b, d.radius, std::max(d.height - 2.0f * d.radius, 0.0f), d.segments, d.rings);
      break;
    case PrimitiveShape::kCylinder:
      Cylinder(b, d.radius, d.height, d.segments);
      break;
    case PrimitiveShape::kPlane:
      Plane(b, {d.size.x, d.size.z});
      break;
    case PrimitiveShape::kTorus:
      // Rings are the sides of the tube here, and the parser allows 1 or 2, which would make it
      // flat.
      Torus(b, d.radius, d.tube, d.segments, std::max(d.rings, 3));
      break;
    case PrimitiveShape::kRing:
      Ring(b, d.innerRadius, d.radius, d.segments);
      break;
  }
  return b.Finish(std::string(PrimitiveShapeName(d.shape)));
}

std::shared_ptr<const Mesh> SharedPrimitive(const PrimitiveDesc& given) {
  // Fields the shape does not read must not split the cache.
  PrimitiveDesc desc;
  desc.shape = given.shape;
  switch (given.shape) {
    case PrimitiveShape::kBox:
      desc.size = given.size;
      break;
    case PrimitiveShape::kPlane:
      // Drops y, which a plane does not use, so planes that differ only there share a mesh.
      desc.size = {given.size.x, 0.0f, given.size.z};
      break;
    case PrimitiveShape::kSphere:
      desc.radius = given.radius, desc.segments = given.segments, desc.rings = given.rings;
      break;
    case PrimitiveShape::kCapsule:
      desc.radius = given.radius, desc.height = given.height, desc.segments = given.segments,
      desc.rings = given.rings;
      break;
    case PrimitiveShape::kCylinder:
      desc.radius = given.radius, desc.height = given.height, desc.segments = given.segments;
      break;
    case PrimitiveShape::kTorus:
      desc.radius = given.radius, desc.tube = given.tube, desc.segments = given.segments,
      desc.rings = given.rings;
      break;
    case PrimitiveShape::kRing:
      desc.radius = given.radius, desc.innerRadius = given.innerRadius, desc.segments = given.segments;
      break;
  }
  // Few distinct shapes exist in a game; they stay for the life of the process.
  static std::mutex mutex;
  static std::vector<std::pair<PrimitiveDesc, std::shared_ptr<const Mesh>>> cache;
  // Held during the build as well, so threads asking for the same new shape build it once. Others
  // wait meanwhile, even for cached shapes.
  std::lock_guard lock(mutex);
  // Matches exactly, so the slightest difference in a radius makes another entry.
  for (auto& [d, mesh] : cache)
    if (d == desc) return mesh;
  cache.emplace_back(desc, MakePrimitive(desc));
  return cache.back().second;
}

std::optional<PrimitiveDesc> CoarserPrimitive(const PrimitiveDesc& desc) {
  // Below six sides a disc reads as a polygon even a few pixels across.
  constexpr int kFewestSegments = 6;
  // A torus counts rings around its tube, where 3 is the least that encloses anything; a sphere or
  // capsule counts them per half.
  const int fewestRings = desc.shape == PrimitiveShape::kTorus ? 3 : 2;
  PrimitiveDesc coarse = desc;
  switch (desc.shape) {
    case PrimitiveShape::kBox:
    case PrimitiveShape::kPlane:
      return std::nullopt;
    case PrimitiveShape::kSphere:
    case PrimitiveShape::kCapsule:
    case PrimitiveShape::kTorus:
      // Halves the rings, then falls through to halve the segments as well: 24 segments and 12
      // rings become 12 and 6.
      coarse.rings = std::max(fewestRings, desc.rings / 2);
      [[fallthrough]];
    case PrimitiveShape::kCylinder:
    case PrimitiveShape::kRing:
      coarse.segments = std::max(kFewestSegments, desc.segments / 2);
      break;
  }
  // The minimums above could add detail to a shape that is already coarse. A cylinder of 4
  // segments is raised to 6, brought back to 4 here, and so has no coarser form.
  coarse.segments = std::min(coarse.segments, desc.segments);
  coarse.rings = std::min(coarse.rings, desc.rings);
  if (coarse == desc) return std::nullopt;
  return coarse;
}

}  // namespace engine
