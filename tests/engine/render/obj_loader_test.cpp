/*
 * Parses short OBJ texts and checks how faces become triangles, when corners share a vertex, and
 * how faults are worded.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

TEST(ObjLoaderTest, FansPolygonsAndSharesCorners) {
  auto mesh = ParseObj(R"(# a unit quad and a triangle
v 0 0 0
v 1 0 0
v 1 0 1
v 0 0 1
vt 0 0
vt 1 1
vn 0 1 0
f 1/1/1 2/1/1 3/2/1 4/2/1
f -4/1/1 -2/2/1 -1/2/1
)",
                       "quad.obj");
  // The quad fans into two triangles and the second face adds one. Negative indices count back
  // from the latest vertex, so with four positions -4, -2 and -1 mean 1, 3 and 4.
  EXPECT_EQ(mesh->triangleCount(), 3u);
  EXPECT_EQ(mesh->vertices().size(), 4u);              // the triangle reuses the quad's corners
  EXPECT_EQ(mesh->vertices()[2].uv, glm::vec2(1, 0));  // v counted from the image's top
  EXPECT_EQ(mesh->bounds().max, glm::vec3(1, 0, 1));
}

TEST(ObjLoaderTest, MissingNormalsAreMadeFromTheFaces) {
  auto mesh = ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "tri.obj");
  // The triangle lies in the plane z = 0, so its normal runs along z; either sign is accepted.
  EXPECT_NEAR(std::abs(mesh->vertices()[0].normal.z), 1.0f, 1e-6);
}

TEST(ObjLoaderTest, FaultsNameTheLine) {
  // The last row has no line number, as a lack of faces shows only at the end.
  const std::pair<const char*, const char*> bad[] = {
      {"v 0 0\n", "bad.obj:1: expected three numbers"},
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3: face refers to a missing vertex: 3"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "bad.obj:4: a face needs three corners"},
      {"v 0 0 0\nf 1 x 2\n", "bad.obj:2: bad face corner: x"},
      {"v 0 0 0\n", "bad.obj: no faces"},
  };
  for (auto& [text, error] : bad) {
    try {
      ParseObj(text, "bad.obj");
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
}

}  // namespace
}  // namespace engine
