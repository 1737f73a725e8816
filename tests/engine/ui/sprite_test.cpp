/*
 * Checks decoded pixel data, the sharing of loaded sprites through an asset store, and the sharing
 * of textures between images. The first two tests read a 3 × 2 PNG fixture, directly and then by
 * store key. The last builds a sprite in memory and counts the textures a recording painter is
 * asked to create.
 */
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "tests/fixtures/ui";

TEST(SpriteTest, LoadsPngIntoRgbaRowsFromTheTop) {
  SpriteLoad load = LoadSpriteFile(kFixtures / "swatch_3x2.png");
  ASSERT_TRUE(load.sprite) << load.error;
  const Sprite& s = *load.sprite;
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 2);
  // Four bytes per pixel, so 3 × 2 × 4 = 24 values; alpha differs between pixels, which catches a
  // loader that drops it.
  const std::vector<uint8_t> expected = {
      255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,   // top row
      255, 255, 255, 128, 0, 0,   0, 255, 255, 255, 0,   255};  // bottom row
  EXPECT_EQ(s.pixels(), expected);

  SpriteLoad missing = LoadSpriteFile(kFixtures / "nothing_here.png");
  EXPECT_FALSE(missing.sprite);
  EXPECT_NE(missing.error.find("nothing_here.png"), std::string::npos);
}

TEST(SpriteTest, AssetStoreLoadsEachKeyOnceAndStaysInsideItsRoot) {
  AssetStore store(kFixtures);
  RegisterSpriteLoader(store);
  auto a = store.Load<Sprite>("swatch_3x2.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 3);
  EXPECT_EQ(store.Load<Sprite>("swatch_3x2.png"), a);
  // This path leads back to a file that exists, so the throw comes from leaving the root, not from
  // a failed read.
  EXPECT_THROW(store.Load<Sprite>("../ui/swatch_3x2.png"), AssetError);
  try {
    store.Load<Sprite>("gone.png");
    ADD_FAILURE() << "a missing sprite loaded";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("gone.png"), std::string::npos) << e.what();
  }
}

TEST(SpriteTest, ImagesSharingASpriteShareOneTexture) {
  testing::UiScene ui;
  auto sprite = Sprite::FromPixels("dot", 2, 2, std::vector<uint8_t>(16, 255));
  for (int i = 0; i < 3; ++i) {
    GameObject& o = ui.Box("icon" + std::to_string(i), nullptr, {i * 100.0f, 0}, {50, 50});
    ui.Picture(o, glm::vec4(1)).SetSprite(sprite);
  }
  ui.Frame();
  ui.Frame();
  // The recorder keeps destroyed textures in its map, so a size of 1 also rules out a texture
  // remade on the second frame.
  EXPECT_EQ(ui.painter.textures.size(), 1u);
  ASSERT_EQ(ui.painter.quads.size(), 3u);
  EXPECT_EQ(ui.painter.quads[0].texture, ui.painter.quads[2].texture);

  // Another painter gets its own texture.
  testing::RecordingPainter other;
  ui.canvas->SetPainter(&other);
  ui.Frame();
  EXPECT_EQ(other.textures.size(), 1u);
}

}  // namespace
}  // namespace engine::ui
