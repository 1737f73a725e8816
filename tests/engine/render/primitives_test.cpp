/*
 * Checks meshes built from a PrimitiveDesc, along with the sharing, coarsening and JSON parsing of
 * such descriptions. A description is filled in by hand or by ParsePrimitiveDesc, then
 * MakePrimitive builds its mesh, while SharedPrimitive hands out one mesh for descriptions that
 * amount to the same shape. CoarserPrimitive turns one description into another, not a mesh into a
 * mesh, so its test builds both to compare them.
 */
#include "engine/render/primitives.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

// Other fields keep their defaults, and expected values below rest on them: the cylinder's half
// sizes of 0.5 need a radius of 0.5 and a height of 1.
PrimitiveDesc Desc(PrimitiveShape shape) {
  PrimitiveDesc d;
  d.shape = shape;
  return d;
}

TEST(PrimitivesTest, EveryShapeWindsOutwardAndFitsItsDimensions) {
  struct Case {
    PrimitiveDesc desc;
    glm::vec3 extents;  // half size of the bounds
  };
  PrimitiveDesc box = Desc(PrimitiveShape::kBox);
  box.size = {2, 4, 6};
  PrimitiveDesc capsule = Desc(PrimitiveShape::kCapsule);
  // Height includes the round caps: 3 gives a half size of 1.5, with no radius added.
  capsule.height = 3;
  PrimitiveDesc plane = Desc(PrimitiveShape::kPlane);
  plane.size = {10, 0, 4};
  PrimitiveDesc torus = Desc(PrimitiveShape::kTorus);
  // The radius runs to the middle of the tube, so the torus reaches 1 + 0.25 = 1.25 outward and
  // only 0.25 up.
  torus.radius = 1;
  torus.tube = 0.25f;
  PrimitiveDesc ring = Desc(PrimitiveShape::kRing);
  ring.innerRadius = 0.3f;
  const Case cases[] = {
      {box, {1, 2, 3}},
      {Desc(PrimitiveShape::kSphere), {0.5f, 0.5f, 0.5f}},
      {Desc(PrimitiveShape::kCylinder), {0.5f, 0.5f, 0.5f}},
      {capsule, {0.5f, 1.5f, 0.5f}},
      {plane, {5, 0, 2}},
      {torus, {1.25f, 0.25f, 1.25f}},
      {ring, {0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PrimitiveShapeName(c.desc.shape)));
    auto mesh = MakePrimitive(c.desc);
    ASSERT_GT(mesh->triangleCount(), 0u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(mesh->bounds().extents()[i], c.extents[i], 1e-4);
      EXPECT_NEAR(mesh->bounds().center()[i], 0.0f, 1e-4);
    }
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
      const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
      // The cross product points to the side from which the corners run counter-clockwise. A
      // positive dot product with the summed normals means winding and normals agree; a triangle
      // without area gives 0 and fails as well.
      glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
          << "triangle " << t / 3 << " winds inward";
      ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4);
    }
  }
}

TEST(PrimitivesTest, SharedMeshesIgnoreFieldsTheShapeDoesNotRead) {
  PrimitiveDesc a = Desc(PrimitiveShape::kBox), b = a;
  b.radius = 7;  // a box has no radius
  // Pointers are compared: fields the shape does not read must not tell two boxes apart, or the
  // same mesh would be built twice.
  EXPECT_EQ(SharedPrimitive(a), SharedPrimitive(b));
  b.size.x = 2;
  EXPECT_NE(SharedPrimitive(a), SharedPrimitive(b));
}

TEST(PrimitivesTest, CoarserShapesHalveTheirFacetsDownToAFloor) {
  struct Case {
    PrimitiveShape shape;
    int segments, rings;
    // Empty when the shape is expected to have no coarser form.
    std::optional<std::pair<int, int>> coarse;  // segments, rings
  };
  // A count whose half falls below the floor stops at the floor, 6 segments or 3 rings: the torus
  // with 8 segments goes to 6, not 4, and its 3 rings stay. The ring's 9 segments also end at 6.
  const Case cases[] = {
      {PrimitiveShape::kCylinder, 16, 12, {{8, 12}}},  // a cylinder has no rings to drop
      {PrimitiveShape::kTorus, 16, 6, {{8, 3}}},        {PrimitiveShape::kTorus, 8, 3, {{6, 3}}},
      {PrimitiveShape::kSphere, 24, 12, {{12, 6}}},     {PrimitiveShape::kRing, 9, 12, {{6, 12}}},
      {PrimitiveShape::kCylinder, 6, 12, std::nullopt},  // as coarse as a round shape gets
      {PrimitiveShape::kSphere, 4, 2, std::nullopt},     // authored coarser than the floor: kept
      {PrimitiveShape::kBox, 24, 12, std::nullopt},     {PrimitiveShape::kPlane, 24, 12, std::nullopt},
  };
  for (const Case& c : cases) {
    PrimitiveDesc d = Desc(c.shape);
    d.segments = c.segments;
    d.rings = c.rings;
    std::optional<PrimitiveDesc> coarse = CoarserPrimitive(d);
    SCOPED_TRACE(std::string(PrimitiveShapeName(c.shape)) + " " + std::to_string(c.segments));
    ASSERT_EQ(coarse.has_value(), c.coarse.has_value());
    if (!coarse) continue;
    EXPECT_EQ(coarse->segments, c.coarse->first);
    EXPECT_EQ(coarse->rings, c.coarse->second);
    // Strictly fewer, since a coarser form that saves no triangles would gain nothing.
    EXPECT_LT(MakePrimitive(*coarse)->triangleCount(), MakePrimitive(d)->triangleCount());
    // Within the round shape's own box, which culling goes by.
    const Bounds outer = MakePrimitive(d)->bounds(), inner = MakePrimitive(*coarse)->bounds();
    // On each axis the distance between the centres plus the inner half size is how far the coarse
    // shape reaches from the outer centre. That must fit the outer half size, give or take 0.05.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(inner.center() - outer.center()) + inner.extents(),
                                            outer.extents() + glm::vec3(0.05f))));
  }
}

TEST(PrimitivesTest, ParsesFieldsAndRejectsBadOnes) {
  auto parse = [](const char* text) {
    nlohmann::json json = nlohmann::json::parse(text);
    FieldReader f(json);
    PrimitiveDesc d = ParsePrimitiveDesc(f);
    // Comes after the parsing, when the reader can tell which fields were never asked for, such as
    // "colour" below.
    f.Finish();
    return d;
  };
  PrimitiveDesc d = parse(R"({"mesh": "plane", "size": [8, 3]})");
  EXPECT_EQ(d.shape, PrimitiveShape::kPlane);
  // A plane gives two numbers, which go to x and z; y is set to 0.
  EXPECT_EQ(d.size, glm::vec3(8, 0, 3));
  d = parse(R"({"mesh": "torus", "radius": 2, "tube": 0.5, "segments": 8})");
  EXPECT_EQ(d.radius, 2);
  EXPECT_EQ(d.segments, 8);

  struct Bad {
    const char* json;
    const char* field;
    const char* error;
  };
  // An inner radius equal to the outer one is refused too, as the ring would have no width.
  const Bad bad[] = {
      {R"({"mesh": "cone"})", "/mesh", "unknown primitive \"cone\""},
      {R"({"size": [1, 1, 1]})", "/mesh", "missing field"},
      {R"({"mesh": "box", "size": [1, -1, 1]})", "/size", "must be positive"},
      {R"({"mesh": "sphere", "segments": 2})", "/segments", "must be from 3 to 256"},
      {R"({"mesh": "ring", "radius": 1, "innerRadius": 1})", "/innerRadius",
       "must be at least 0 and below radius"},
      {R"({"mesh": "sphere", "radius": "big"})", "/radius", "expected a number"},
      {R"({"mesh": "box", "size": [1, 1]})", "/size", "expected an array of 3 numbers"},
      {R"({"mesh": "box", "colour": 1})", "/colour", "unknown field"},
  };
  for (const Bad& b : bad) {
    try {
      parse(b.json);
      ADD_FAILURE() << "no error for " << b.json;
    } catch (const FieldError& e) {
      // The place is kept apart from the message, as a path that is turned into pointer text for
      // the comparison.
      EXPECT_EQ(JsonPointerText(e.path()), b.field) << b.json;
      EXPECT_EQ(std::string(e.what()).rfind(b.error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
