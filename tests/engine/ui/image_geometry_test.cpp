/*
 * Checks the quads that AddFilledQuads and AddSlicedQuads append to a UiMesh, with no canvas or
 * painter involved. Bars are compared corner by corner, radial fills by total area plus bounds,
 * and nine-slices by the quads at known indices. For bars and slices position[0] is the lower-left
 * corner and position[2] the upper-right with y up, while uv[3] is the top-left of the image part
 * because v runs down.
 */
#include "engine/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

// Unequal sides make a mix-up of width and height show, and tell a sweep by the rect's proportions
// from one by true angle.
const Rect kRect{{0, 0}, {200, 100}};

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
// Splits each quad along its 0-2 diagonal. A quad with two neighbouring corners in one place
// counts as its single triangle, and overlapping quads are counted twice, so an overlap in a fan
// raises the sum.
float MeshArea(const UiMesh& m) {
  float area = 0;
  for (auto& q : m.quads)
    area += TriangleArea(q.position[0], q.position[1], q.position[2]) +
            TriangleArea(q.position[0], q.position[2], q.position[3]);
  return area;
}

TEST(ImageGeometryTest, BarFillsFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    Rect part;
    glm::vec2 uvTopLeft, uvBottomRight;
  };
  // A vertical quarter from origin 0 is the bottom 25 of 100 units, so it shows the image's last
  // quarter, v from 0.75 to 1.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {{0, 0}, {50, 100}}, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, 1, {{150, 0}, {200, 100}}, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, {{0, 0}, {200, 25}}, {0, 0.75f}, {1, 1}},
      {FillMethod::Vertical, 1, {{0, 75}, {200, 100}}, {0, 0}, {1, 0.25f}},
  };
  for (const Case& c : cases) {
    UiMesh mesh;
    AddFilledQuads(mesh, kRect, {c.method, c.origin, 0.25f, true}, glm::vec4(1), {});
    ASSERT_EQ(mesh.quads.size(), 1u);
    const MeshQuad& q = mesh.quads[0];
    EXPECT_EQ(q.position[0], c.part.min) << int(c.method) << c.origin;
    EXPECT_EQ(q.position[2], c.part.max) << int(c.method) << c.origin;
    ExpectNear(q.uv[3], c.uvTopLeft);
    ExpectNear(q.uv[1], c.uvBottomRight);
  }
}

TEST(ImageGeometryTest, RadialFillSweepsTheRectsProportions) {
  // From the bottom, clockwise on screen (y up): an eighth reaches the bottom-left corner, a
  // quarter the left edge's middle, a half the top's.
  struct Case {
    float amount;
    float area;  // share of the rect
  };
  // The centre is (100, 50), so an eighth is the triangle to (100, 0) and (0, 0): 100 × 50 / 2 =
  // 2500, or 0.125 of 20000. A true 45 degree turn would meet the bottom edge at x = 50 and cover
  // only 1250.
  for (Case c : {Case{0.125f, 0.125f}, Case{0.25f, 0.25f}, Case{0.5f, 0.5f}, Case{0.75f, 0.75f},
                 Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
    UiMesh mesh;
    AddFilledQuads(mesh, kRect, {FillMethod::Radial360, 0, c.amount, true}, glm::vec4(1), {});
    EXPECT_NEAR(MeshArea(mesh), c.area * 200 * 100, 1e-2) << c.amount;
  }
  UiMesh quarter;
  AddFilledQuads(quarter, kRect, {FillMethod::Radial360, 0, 0.25f, true}, glm::vec4(1), {});
  // The loop above expects an area of 5000 for this fill, the whole 100 × 50 quarter, so staying
  // inside these bounds is enough to fix its shape.
  for (auto& q : quarter.quads)
    for (int i = 0; i < 4; ++i) {
      EXPECT_LE(q.position[i].x, 100.0f + 1e-3);  // the bottom-left quarter only
      EXPECT_LE(q.position[i].y, 50.0f + 1e-3);
      // Texture coordinates follow the positions (v runs down the image).
      EXPECT_NEAR(q.uv[i].x, q.position[i].x / 200, 1e-5);
      EXPECT_NEAR(q.uv[i].y, 1 - q.position[i].y / 100, 1e-5);
    }
  UiMesh counter;
  // Clockwise from the top would fill the top-right quarter instead, so the x bound is what tests
  // the direction flag.
  AddFilledQuads(counter, kRect, {FillMethod::Radial360, 2, 0.25f, false}, glm::vec4(1), {});
  for (auto& q : counter.quads)
    for (int i = 0; i < 4; ++i) {  // from the top, counter-clockwise: the top-left quarter
      EXPECT_LE(q.position[i].x, 100.0f + 1e-3);
      EXPECT_GE(q.position[i].y, 50.0f - 1e-3);
    }
}

TEST(ImageGeometryTest, NineSlicesKeepTheCorners) {
  UiMesh mesh;
  // Borders 10 left, 20 bottom, 30 right, 40 top on a 100 × 100 sprite.
  AddSlicedQuads(mesh, kRect, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, true, glm::vec4(1), {});
  ASSERT_EQ(mesh.quads.size(), 9u);
  const MeshQuad& bottomLeft = mesh.quads[0];
  EXPECT_EQ(bottomLeft.position[0], glm::vec2(0, 0));
  EXPECT_EQ(bottomLeft.position[2], glm::vec2(10, 20));
  ExpectNear(bottomLeft.uv[3], glm::vec2(0, 0.8f));
  ExpectNear(bottomLeft.uv[1], glm::vec2(0.1f, 1));
  // The centre gets what the borders leave: x from 10 to 200 - 30 = 170, y from 20 to 100 - 40 =
  // 60. In v the top border comes first, so the centre spans 0.4 to 1 - 0.2 = 0.8.
  const MeshQuad& centre = mesh.quads[4];
  EXPECT_EQ(centre.position[0], glm::vec2(10, 20));
  EXPECT_EQ(centre.position[2], glm::vec2(170, 60));
  ExpectNear(centre.uv[3], glm::vec2(0.1f, 0.4f));
  ExpectNear(centre.uv[1], glm::vec2(0.7f, 0.8f));

  UiMesh hollow;
  AddSlicedQuads(hollow, kRect, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, false, glm::vec4(1), {});
  EXPECT_EQ(hollow.quads.size(), 8u);

  // Borders taller than the rect shrink in proportion, and the middle row vanishes.
  UiMesh squat;
  // Borders of 20 + 40 = 60 units in a height of 30 are halved to 10 and 20, which leaves two rows
  // of three quads.
  AddSlicedQuads(squat, {{0, 0}, {200, 30}}, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, true, glm::vec4(1),
                 {});
  EXPECT_EQ(squat.quads.size(), 6u);
  EXPECT_NEAR(squat.quads[0].position[2].y, 10, 1e-4);
}

}  // namespace
}  // namespace engine::ui
