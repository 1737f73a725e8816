/*
 * Checks the step from the ui namespace's draw calls to the engine's UiBatch. DrawQuad converts a
 * ui quad and finds its texture through a handle, which CreateTexture or Wrap must have issued
 * before and DestroyTexture ends. The flag given to the constructor decides whether pixels and
 * quads are kept at all.
 */
#include "engine/render/overlay_painter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OverlayPainterTest, QuadsReachTheBatchWithTheirTexturesAndClips) {
  UiBatch batch;
  OverlayPainter painter(batch, true);
  const uint8_t red[4] = {255, 0, 0, 255};
  ui::TextureHandle text = painter.CreateTexture(1, 1, red);
  ASSERT_TRUE(text);
  ui::UiQuad q;
  q.min = {10, 20};
  q.max = {30, 60};
  q.uvMin = {0.25f, 0};
  q.uvMax = {0.75f, 1};
  q.texture = text;
  q.clip = {0, 0, 100, 40};
  painter.DrawQuad(q);
  // The same quad again with an empty handle: it must come out with a null texture, not with the
  // one used before.
  q.texture = {};
  painter.DrawQuad(q);

  ASSERT_EQ(batch.quads().size(), 2u);
  const UiQuad& out = batch.quads()[0];
  // Corner 0 is the minimum and corner 2, diagonally opposite, the maximum.
  EXPECT_EQ(out.corners[0], glm::vec2(10, 20));
  EXPECT_EQ(out.corners[2], glm::vec2(30, 60));
  EXPECT_EQ(out.uv, glm::vec4(0.25f, 0, 0.75f, 1));
  ASSERT_NE(out.texture, nullptr);
  EXPECT_EQ(out.texture->image().At(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(out.clip.height, 40);
  EXPECT_EQ(batch.quads()[1].texture, nullptr);

  painter.DestroyTexture(text);
  EXPECT_EQ(painter.Find(text), nullptr);
}

TEST(OverlayPainterTest, WrappedTexturesKeepOneHandle) {
  UiBatch batch;
  OverlayPainter painter(batch, true);
  auto target = RenderTexture::Create(64, 32);
  ui::TextureHandle a = painter.Wrap(target->texture());
  // A repeated Wrap must find the existing entry, or code that wraps its target every frame would
  // keep adding handles.
  EXPECT_EQ(painter.Wrap(target->texture()).id, a.id);
  EXPECT_EQ(a.width, 64);
  EXPECT_EQ(painter.Find(a), target->texture());
  painter.DestroyTexture(a);
  // Destroying also forgets which handle the texture had. The fresh id keeps an old copy of the
  // handle from naming the new entry.
  EXPECT_NE(painter.Wrap(target->texture()).id, a.id);
}

TEST(OverlayPainterTest, HeadlessKeepsHandlesButNoPixelsOrQuads) {
  UiBatch batch;
  OverlayPainter painter(batch, false);
  // Null pixels are accepted here, and the handle still carries its size for callers that measure
  // by it.
  ui::TextureHandle t = painter.CreateTexture(300, 40, nullptr);
  EXPECT_TRUE(t);
  EXPECT_EQ(t.width, 300);
  EXPECT_EQ(painter.Find(t), nullptr);
  painter.DrawQuad({});
  EXPECT_TRUE(batch.empty());
}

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
  // With this set the painter takes the four corners and their coordinates instead of min and max.
  // One uv rectangle could not describe this wedge, whose left edge is 40 high and right edge 20.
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
