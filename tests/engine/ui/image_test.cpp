/*
 * Drives Image through a whole UiScene: a test builds an object, sets the image up by prefab JSON
 * or setters, runs a frame, then reads the quads the painter received. Expected positions are
 * window pixels with y up, and a box at offset zero is centred in the window, at (540, 960) by
 * default. Where quads are indexed, their count is asserted first so that a wrong count stops the
 * test.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/assets/fields.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

const std::filesystem::path kFixtures = std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "tests/fixtures/ui";

TEST(ImageTest, PrefabFieldsAndSpriteByKey) {
  UiScene ui;
  AssetStore store(kFixtures);
  // The store has to be in the scene before Deserialize, which turns the sprite key into a picture
  // at once: sprite() is checked before any frame has run.
  ui.scene.SetService(&store);
  GameObject& o = ui.Box("bar", nullptr, {0, 0}, {300, 40});
  auto& image = o.AddComponent<Image>();
  image.Deserialize(nlohmann::json::parse(R"({"sprite": "swatch_3x2.png", "imageType": "Filled",
      "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5, "color": [1, 0.5, 0], "raycastTarget": false})"));
  ASSERT_TRUE(image.sprite());
  EXPECT_EQ(image.sprite()->width(), 3);
  EXPECT_EQ(image.type(), Image::Type::Filled);
  EXPECT_EQ(image.fillMethod(), FillMethod::Horizontal);
  EXPECT_FALSE(image.raycastTarget());
  ui.Frame();
  ASSERT_EQ(ui.painter.quads.size(), 1u);
  const UiQuad& q = ui.painter.quads[0];
  EXPECT_EQ(q.min, glm::vec2(540, 940));  // the right half of (390, 940) .. (690, 980)
  EXPECT_EQ(q.max, glm::vec2(690, 980));
  // The JSON gives three colour components, so alpha comes out as 1.
  EXPECT_EQ(q.color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(ui.painter.textures.at(q.texture.id).width, 3);

  // The setter clamps an amount out of range, while bad prefab values throw: an unsupported type,
  // an origin of 4 for a radial fill, an unknown field name.
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  EXPECT_THROW(image.Deserialize(nlohmann::json::parse(R"({"imageType": "Tiled"})")), std::runtime_error);
  EXPECT_THROW(image.Deserialize(nlohmann::json::parse(R"({"fillMethod": "Radial360", "fillOrigin": 4})")),
               std::runtime_error);
  EXPECT_THROW(image.Deserialize(nlohmann::json::parse(R"({"colour": "#FFFFFF"})")), std::runtime_error);

  // A missing picture fails the page's load, naming the field and the key.
  try {
    image.Deserialize(nlohmann::json::parse(R"({"sprite": "no_such.png"})"));
    ADD_FAILURE() << "a missing sprite was taken";
  } catch (const FieldError& e) {
    EXPECT_EQ(e.path(), JsonPath{"sprite"});
    EXPECT_NE(std::string(e.what()).find("no_such.png"), std::string::npos) << e.what();
  }
}

TEST(ImageTest, RadialFillReachesThePainterAsFreeCorners) {
  UiScene ui;
  GameObject& o = ui.Box("jar", nullptr, {0, 0}, {200, 200});
  Image& image = ui.Picture(o, glm::vec4(1));
  // No fill method is set here, so the test relies on the default being radial.
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.3f);
  ui.Frame();
  ASSERT_FALSE(ui.painter.quads.empty());
  for (const UiQuad& q : ui.painter.quads) {
    // Pieces of a fan are not upright rectangles, so min and max cannot describe them and the
    // painter has to use the four corners.
    EXPECT_TRUE(q.useCorners);
    EXPECT_EQ(q.corners[0], glm::vec2(540, 960));  // every fan starts at the centre
  }
  // The hit area stays the whole rect, whatever is filled.
  EXPECT_TRUE(ui.canvas->IsOverUi({630, 1050}));
}

TEST(ImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
  UiScene ui;
  // The rect spans (540, 960) to (840, 1060). A square picture is limited by the height of 100,
  // and the spare 200 units of width fall to the right of the pivot.
  GameObject& o = ui.Add("icon", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}, {0, 0});
  Image& image = ui.Picture(o, glm::vec4(1));
  image.SetSprite(Sprite::FromPixels("square", 4, 4, std::vector<uint8_t>(64, 255)));
  image.SetPreserveAspect(true);
  ui.Frame();
  ASSERT_EQ(ui.painter.quads.size(), 1u);
  EXPECT_EQ(ui.painter.quads[0].min, glm::vec2(540, 960));  // pivot at the lower left: stays there
  EXPECT_EQ(ui.painter.quads[0].max, glm::vec2(640, 1060));

  // Both anchors are the same point, so sizeDelta is the full size: one canvas unit per sprite
  // pixel.
  image.SetNativeSize();
  EXPECT_EQ(o.GetComponent<RectTransform>()->sizeDelta(), glm::vec2(4, 4));
}

TEST(ImageTest, SlicedPanelThroughTheCanvas) {
  UiScene ui({540, 960});
  GameObject& o = ui.Box("panel", nullptr, {0, 0}, {400, 200});  // (170, 430) .. (370, 530) in pixels
  Image& image = ui.Picture(o, glm::vec4(1));
  image.SetSprite(Sprite::FromPixels("frame", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)));
  image.SetType(Image::Type::Sliced);
  // The border is in sprite pixels: 16 of 64 gives the u of 0.25 checked below, even at half
  // scale.
  image.SetBorder({16, 16, 16, 16});
  ui.Frame();
  ASSERT_EQ(ui.painter.quads.size(), 9u);
  // 16 canvas units of corner are 8 window pixels at half scale.
  EXPECT_EQ(ui.painter.quads[0].min, glm::vec2(170, 430));
  EXPECT_EQ(ui.painter.quads[0].max, glm::vec2(178, 438));
  EXPECT_NEAR(ui.painter.quads[0].uvMax.x, 0.25f, 1e-6);
  // Quad 8 is the top-right piece, so with quad 0 it shows that the slices reach both ends of the
  // panel.
  EXPECT_EQ(ui.painter.quads[8].max, glm::vec2(370, 530));
}

}  // namespace
}  // namespace engine::ui
