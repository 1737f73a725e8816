/*
 * Checks how overlay quads are thinned out before drawing, and how large a render target shown in
 * the overlay has to be. Apply edits a list of quad pointers in draw order, back to front: entries
 * hidden by opaque quads above them are dropped or replaced by smaller pieces. Those pieces are
 * not in the batch, so tests that read them keep the OverlayOcclusion object alive. The other
 * queries answer for a batch or a single quad and are compared with hand-worked cases.
 */
#include "engine/render/overlay_occlusion.h"

#include <gtest/gtest.h>

#include "engine/render/shown_targets.h"

namespace engine {
namespace {

// The cross product of the two edges that leave corner 0 is the area of a parallelogram,
// rectangles included; abs drops the sign that the winding gives.
float Area(const UiQuad& q) {
  glm::vec2 a = q.corners[1] - q.corners[0], b = q.corners[3] - q.corners[0];
  return std::abs(a.x * b.y - a.y * b.x);
}

// The pointers lead into the batch's own quads, so the batch must outlive the list and gain no
// quads meanwhile, as that could move them.
std::vector<const UiQuad*> Pointers(const UiBatch& batch) {
  std::vector<const UiQuad*> out;
  for (const UiQuad& q : batch.quads()) out.push_back(&q);
  return out;
}

// A 4x4 image opaque but for its left column.
std::shared_ptr<Texture> OpenOnTheLeft() {
  Image image(4, 4, {255, 255, 255, 255});
  // A row is four pixels of four bytes, so 16 bytes; offset 3 is the alpha of its first pixel.
  // Bytes 3, 19, 35 and 51 are cleared.
  for (int y = 0; y < 4; ++y) image.rgba[size_t(y) * 16 + 3] = 0;
  return Texture::FromImage(std::move(image));
}

TEST(OverlayOcclusionTest, AQuadUnderAWholeOpaqueOneIsDroppedAndAPlainOnePartlyUnderIsCut) {
  UiBatch batch;
  batch.AddRect({0, 0, 500, 1000}, {0, 0, 0, 0.7f});                 // the dimming of a page
  batch.AddRect({150, 300, 50, 40}, {1, 1, 1, 1}, OpenOnTheLeft());  // the page beneath's button
  batch.AddRect({100, 200, 300, 500}, {0.2f, 0.3f, 0.5f, 1});        // the solid panel
  batch.AddRect({120, 650, 100, 100}, {1, 1, 1, 0.5f});              // over the panel's edge
  std::vector<const UiQuad*> quads = Pointers(batch);
  OverlayOcclusion occlusion;
  // Rectangles are x, y, width, height, so the panel spans x 100 to 400 and y 200 to 700. The
  // button, x 150 to 200 and y 300 to 340, lies wholly inside and must go. The last quad overlaps
  // the panel too but was added after it, so it stays whole.
  occlusion.Apply(quads);

  float dimmed = 0;
  // Pieces keep the colour of the quad they were cut from, and no other quad here has alpha 0.7,
  // so an exact comparison finds them.
  for (const UiQuad* q : quads)
    if (q->color.w == 0.7f) {
      dimmed += Area(*q);
      // No piece reaches into the panel.
      glm::vec2 lo = glm::min(q->corners[0], q->corners[2]), hi = glm::max(q->corners[0], q->corners[2]);
      EXPECT_TRUE(hi.x <= 100 || lo.x >= 400 || hi.y <= 200 || lo.y >= 700);
    }
  // 500,000 less the panel's 150,000 is 350,000. Overlapping pieces would raise the sum, and on
  // screen they would darken the same pixels twice.
  EXPECT_FLOAT_EQ(dimmed, 500 * 1000 - 300 * 500);
  ASSERT_EQ(quads.size(), 4u + 2u);  // four pieces of dimming, the panel, the quad over it
  // Quads that were not cut keep their address in the batch and their place in the order.
  EXPECT_EQ(quads[4], &batch.quads()[2]);
  EXPECT_EQ(quads[5], &batch.quads()[3]);
}

TEST(OverlayOcclusionTest, WhatShowsThroughOrWasDrawnLaterHidesNothing) {
  struct Case {
    const char* name;
    glm::vec4 color;
    std::shared_ptr<Texture> texture;
    bool clippedSmaller;
  };
  const Case cases[] = {
      {"translucent", {1, 1, 1, 0.95f}, nullptr, false},
      {"transparent texels", {1, 1, 1, 1}, OpenOnTheLeft(), false},
      {"clipped to less", {1, 1, 1, 1}, nullptr, true},
  };
  for (const Case& c : cases) {
    UiBatch batch;
    batch.AddRect({0, 0, 500, 1000}, {0, 0, 0, 0.7f});
    // The clip leaves only x and y from 100 to 200 of a quad that reaches 400. Judged by its
    // unclipped rectangle, it would hide dimming that is still in view.
    if (c.clippedSmaller) batch.PushClip({0, 0, 200, 200});
    batch.AddRect({100, 100, 300, 300}, c.color, c.texture);
    if (c.clippedSmaller) batch.PopClip();
    std::vector<const UiQuad*> quads = Pointers(batch);
    OverlayOcclusion occlusion;
    occlusion.Apply(quads);
    // Pointers are compared, so even an equal copy in place of a quad would fail.
    EXPECT_EQ(quads, Pointers(batch)) << c.name;
    EXPECT_TRUE(occlusion.CoveredPixels(batch, {500, 1000}).empty()) << c.name;
  }
  // Drawn first, the solid quad is under the other.
  UiBatch batch;
  batch.AddRect({100, 100, 300, 300}, {1, 1, 1, 1});
  batch.AddRect({150, 150, 10, 10}, {1, 0, 0, 1});
  std::vector<const UiQuad*> quads = Pointers(batch);
  OverlayOcclusion().Apply(quads);
  EXPECT_EQ(quads.size(), 2u);
}

TEST(OverlayOcclusionTest, CoveredPixelsAreTheWholePixelsOfLargeOpaqueQuads) {
  UiBatch batch;
  batch.AddRect({10.5f, 20.2f, 300, 400}, {1, 1, 1, 1}, Texture::FromImage(Image(4, 4, {9, 9, 9, 255})));
  batch.AddRect({0, 0, 20, 20}, {1, 1, 1, 1});  // too small to be worth a hole
  // Edges round inward to leave out partly covered pixels: x from 10.5 up to 11 and from 310.5
  // down to 310, y from 20.2 up to 21 and from 420.2 down to 420. That gives width 299 and height
  // 399.
  EXPECT_EQ(OverlayOcclusion().CoveredPixels(batch, {500, 1000}),
            (std::vector<glm::ivec4>{{11, 21, 299, 399}}));
}

// One colour but for a red texel in the bottom-right corner, 8x8 with mipmaps.
std::shared_ptr<Texture> PanelSprite() {
  Image image(8, 8, {40, 60, 90, 255});
  // Row 7, column 7 of an image 8 wide is pixel 63, at byte 252. Its alpha stays 255, so the whole
  // image is opaque.
  uint8_t* corner = &image.rgba[(size_t(7) * 8 + 7) * 4];
  corner[0] = 255, corner[1] = corner[2] = 0;
  return Texture::FromImage(std::move(image), {TextureFilter::kLinear, TextureWrap::kClamp, true});
}

TEST(OverlayOcclusionTest, OneColourTexelsGoOutAsAPlainQuadAndSolidQuadsNeedNoBlending) {
  const glm::vec4 white{1, 1, 1, 1}, half{1, 1, 1, 0.5f}, pink{1, 0.5f, 1, 1};
  // Texture regions are left, top, right, bottom as fractions. On the 8-texel sprite middle covers
  // texels 2 to 4, well away from the red one, while corner runs to 6.4, close to it.
  const glm::vec4 whole{0, 0, 1, 1}, middle{0.25f, 0.25f, 0.5f, 0.5f}, corner{0.5f, 0.5f, 0.8f, 0.8f};
  const UiRect large{0, 0, 200, 100}, small{0, 0, 20, 20}, dot{0, 0, 1, 1};
  const auto sprite = PanelSprite();
  // Its content comes from drawing, so it is expected neither to be swapped for a plain colour nor
  // to count as solid.
  auto target = RenderTexture::Create(8, 8);
  struct Case {
    const char* name;
    UiRect rect;
    glm::vec4 color;
    std::shared_ptr<const Texture> texture;
    glm::vec4 uv;
    bool plain;  // drawn without its texture
    // True where the quad is known to be opaque all over, so that blending can be skipped. False
    // means only that this was not established: the shrunk sprite gets false though its image has
    // full alpha throughout.
    bool solid;
  };
  const Case cases[] = {
      {"the sprite's one-colour middle", large, pink, sprite, middle, true, true},
      {"its middle, translucent", large, half, sprite, middle, true, false},
      // The texel beside the region is reached by the bilinear lookup at its edge.
      {"next to the odd texel", large, white, sprite, corner, false, true},
      {"the whole sprite", large, white, sprite, whole, false, true},
      // Smaller than its texels it samples the coarser mip levels, which mix in the odd texel.
      {"its middle, shrunk", dot, white, sprite, middle, false, false},
      {"transparent texels", large, white, OpenOnTheLeft(), whole, false, false},
      {"a plain quad", small, {0, 1, 0, 1}, nullptr, whole, true, true},
      {"a translucent plain quad", small, half, nullptr, whole, true, false},
      {"a render target", large, white, target->texture(), whole, false, false},
  };
  for (const Case& c : cases) {
    UiBatch batch;
    batch.AddRect(c.rect, c.color, c.texture, c.uv);
    std::vector<const UiQuad*> quads = Pointers(batch);
    OverlayOcclusion occlusion;
    occlusion.Apply(quads);
    ASSERT_EQ(quads.size(), 1u) << c.name;
    EXPECT_EQ(quads[0]->texture == nullptr, c.plain) << c.name;
    EXPECT_EQ(occlusion.Solid(*quads[0]), c.solid) << c.name;
    // Once the texture is gone its colour must be multiplied into the quad's own: for pink, green
    // becomes 0.5 * 60 / 255, about 0.118. The geometry must stay as it was.
    if (c.plain && c.texture) {
      glm::vec4 texel = glm::vec4(40, 60, 90, 255) / 255.0f;
      for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(quads[0]->color[k], c.color[k] * texel[k]) << c.name;
      EXPECT_EQ(quads[0]->corners[2], batch.quads()[0].corners[2]) << c.name;
    }
  }
}

TEST(OverlayOcclusionTest, APageIsAVeilOverTheWholeScreenWithASolidPanelOverIt) {
  const UiRect screen{0, 0, 500, 1000}, panel{50, 200, 400, 500};
  const glm::vec4 veil{0.04f, 0.06f, 0.12f, 0.72f}, solid{0.12f, 0.16f, 0.28f, 1};
  struct Case {
    const char* name;
    UiRect veilRect;
    float veilAlpha;
    glm::vec4 panelColor;
    bool panelFirst;
    bool page;
  };
  // The first row meets every condition, and each later row breaks one: there must be a veil over
  // the whole screen, strong enough (0.72 passes, 0.4 does not), and a fully opaque panel added
  // after it.
  const Case cases[] = {
      {"a page", screen, veil.w, solid, false, true},
      {"a veil alone, as a fall's flash", screen, veil.w, {0, 0, 0, 0}, false, false},
      {"a light veil", screen, 0.4f, solid, false, false},
      {"a veil short of the screen", {0, 100, 500, 900}, veil.w, solid, false, false},
      {"a translucent panel", screen, veil.w, {0.12f, 0.16f, 0.28f, 0.95f}, false, false},
      {"the panel under the veil", screen, veil.w, solid, true, false},
  };
  for (const Case& c : cases) {
    UiBatch batch;
    if (c.panelFirst) batch.AddRect(panel, c.panelColor);
    batch.AddRect(c.veilRect, {veil.x, veil.y, veil.z, c.veilAlpha});
    // A panel alpha of 0 stands for no panel, so none is added.
    if (!c.panelFirst && c.panelColor.w > 0) batch.AddRect(panel, c.panelColor);
    EXPECT_EQ(OverlayOcclusion().PageOverScreen(batch, {500, 1000}), c.page) << c.name;
  }
}

TEST(ShownTargetsTest, ATargetIsDrawnAtTheLargestSizeItIsShownAtAndNoLarger) {
  auto target = RenderTexture::Create(512, 256);
  auto other = RenderTexture::Create(64, 64);
  UiBatch batch;
  batch.AddRect({0, 0, 100, 50}, {1, 1, 1, 1}, target->texture());
  // Half the target's width fills 150 pixels, so the whole target would need 150 / 0.5 = 300. The
  // full height is shown in 20.
  batch.AddRect({0, 0, 150, 20}, {1, 1, 1, 1}, target->texture(), {0, 0, 0.5f, 1});  // half of it
  batch.AddRect({0, 0, 900, 900}, {1, 1, 1, 0}, other->texture());                   // invisible
  batch.AddRect({0, 0, 900, 900}, {1, 1, 1, 1}, Texture::FromImage(Image(2, 2)));    // not a target
  auto shown = ShownTargetSizes(batch);
  ASSERT_EQ(shown.size(), 1u);
  // Each axis takes its own maximum: 300 from the second quad and 50 from the first.
  EXPECT_EQ(shown.at(target->texture().get()), glm::vec2(300, 50));

  // Width governs here: 300 goes up to the next step, 320, and the 2:1 shape makes the height 160.
  EXPECT_EQ(DrawnTargetSize({512, 256}, {300, 50}), glm::ivec2(320, 160));   // its shape, in steps
  EXPECT_EQ(DrawnTargetSize({512, 256}, {310, 310}), glm::ivec2(512, 256));  // never above full
  EXPECT_EQ(DrawnTargetSize({512, 512}, {1, 1}), glm::ivec2(32, 32));
  // DrawAt changes the current size but not beyond the full one, so 4096 is held to 512. Resize
  // replaces the full size itself.
  target->DrawAt({320, 160});
  EXPECT_EQ(target->width(), 320);
  target->DrawAt({4096, 4096});
  EXPECT_EQ(target->width(), 512);
  target->Resize(128, 128);
  EXPECT_EQ(target->fullSize(), glm::ivec2(128, 128));
}

}  // namespace
}  // namespace engine
