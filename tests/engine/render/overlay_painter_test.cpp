#include "engine/render/overlay_painter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OverlayPainterTest, QuadsKeepTheirCornersAndTheirUvs) {
  UiBatch batch;
  OverlayPainter painter(batch, true);
  ui::UiQuad box;
  box.min = {10, 20};
  box.max = {30, 60};
  box.uvMin = {0, 0};
  box.uvMax = {1, 1};
  painter.DrawQuad(box);
  ui::UiQuad wedge;  // a slice of a radial fill: a quadrilateral with its own coordinates
  wedge.useCorners = true;
  const glm::vec2 corners[4] = {{50, 50}, {80, 50}, {80, 70}, {50, 90}};
  const glm::vec2 uvs[4] = {{0.5f, 0.5f}, {1, 0.5f}, {1, 0.25f}, {0.5f, 0}};
  for (int k = 0; k < 4; ++k) {
    wedge.corners[k] = corners[k];
    wedge.cornerUv[k] = uvs[k];
  }
  painter.DrawQuad(wedge);
  ASSERT_EQ(batch.quads().size(), 2u);
  const UiQuad& a = batch.quads()[0];
  EXPECT_FALSE(a.perCornerUv);
  EXPECT_EQ(a.corners[0], glm::vec2(10, 20));
  EXPECT_EQ(a.corners[2], glm::vec2(30, 60));
  const UiQuad& b = batch.quads()[1];
  EXPECT_TRUE(b.perCornerUv);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(b.corners[k], corners[k]);
    EXPECT_EQ(b.cornerUv[k], uvs[k]);
  }
}

}  // namespace
}  // namespace engine
