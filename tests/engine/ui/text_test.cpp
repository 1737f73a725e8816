/*
 * Exercises a text label from font lookup to the quad it draws. Most tests put a label in a
 * headless scene, change a property, run a frame and then read the texture or quad kept by the
 * recording painter. The frame matters: textures and quads are made there, while preferred widths
 * can be read straight after a setter. The glyphs come from an installed Chinese font, so sizes
 * are compared with bounds or font metrics, not fixed values.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(FontTest, FindsTheChineseFaceThroughFontconfig) {
  FontLocation where = Font::Find("WenQuanYi Micro Hei");
  ASSERT_FALSE(where.file.empty()) << where.error;
  EXPECT_TRUE(std::filesystem::exists(where.file));
  EXPECT_EQ(where.face, 0);
  ASSERT_NE(Font::Default(), nullptr);
  // fontconfig substitutes something for any name; a family that is not installed is refused.
  EXPECT_TRUE(Font::Find("No Such Family Rollchain").file.empty());
}

TEST(TextTest, MeasuresChineseText) {
  UiScene ui;
  GameObject& o = ui.Box("label", nullptr, {0, 0}, {600, 100});
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText("你的");
  float two = text.preferredWidth();
  text.SetText("你的钥匙数量已经达到上限了!");
  float many = text.preferredWidth();
  EXPECT_GT(two, 40);  // two glyphs of a 40-unit face
  // Fourteen characters against two is about seven times the width; a factor of five leaves room
  // for narrow punctuation.
  EXPECT_GT(many, two * 5);
  // Markup takes no room.
  text.SetText("<color=#00AEFF>你的</color>");
  EXPECT_FLOAT_EQ(text.preferredWidth(), two);
}

// The texture shows the markup's colours where the runs are: red first, blue after.
TEST(TextTest, RendersRunsInTheirColours) {
  UiScene ui;
  GameObject& o = ui.Box("label", nullptr, {0, 0}, {800, 200});
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(60);
  text.SetColor({1, 1, 1, 1});
  text.SetText("<color=#FF0000>红红红</color><color=#0000FF>蓝蓝蓝</color>");
  ui.Frame();
  // Stops the test here, since the lookup by id below throws when there is no texture.
  ASSERT_TRUE(text.texture());
  const auto& tex = ui.painter.textures.at(text.texture().id);
  ASSERT_GT(tex.width, 0);
  // Sum the colour of opaque pixels in each half.
  glm::dvec3 left{0}, right{0};
  for (int y = 0; y < tex.height; ++y)
    for (int x = 0; x < tex.width; ++x) {
      glm::ivec4 p = ui.painter.Pixel(text.texture().id, x, y);
      // Skips the background and the faint glyph edges, so that only solid strokes are summed.
      if (p.w < 128) continue;
      (x < tex.width / 2 ? left : right) += glm::dvec3(p.x, p.y, p.z);
    }
  // The added 1 keeps the bound above zero: with no green or blue it is 10 × (0 + 0 + 1) = 10, so
  // a half without any glyphs fails instead of passing as 0 against 0.
  EXPECT_GT(left.x, 10 * (left.y + left.z + 1));
  EXPECT_GT(right.z, 10 * (right.x + right.y + 1));
}

TEST(TextTest, RemakesTheTextureOnlyWhenTheTextChanges) {
  UiScene ui;
  GameObject& o = ui.Box("coins", nullptr, {0, 0}, {300, 80});
  auto& text = o.AddComponent<Text>();
  text.SetText("1000");
  for (int i = 0; i < 5; ++i) ui.Frame();
  EXPECT_EQ(text.rebuildCount(), 1);
  EXPECT_EQ(ui.painter.textures.size(), 1u);
  // Keeps the old handle by value, so its texture can still be looked up after the label has moved
  // on to a new one.
  TextureHandle first = text.texture();

  text.SetText("1010");
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(text.rebuildCount(), 2);
  EXPECT_TRUE(ui.painter.textures.at(first.id).destroyed);
  EXPECT_EQ(ui.painter.liveTextures(), 1);
  // The colour is drawn into the texture, so changing it costs a rebuild just as new text does.
  text.SetColor({1, 0, 0, 1});
  ui.Frame();
  EXPECT_EQ(text.rebuildCount(), 3);

  text.SetText("");  // nothing to show: no texture, no quad
  ui.Frame();
  EXPECT_FALSE(text.texture());
  EXPECT_TRUE(ui.painter.quads.empty());
  EXPECT_EQ(ui.painter.liveTextures(), 0);

  text.SetText("x");
  ui.Frame();
  ui.scene.Destroy(o);
  // The release is checked after a further frame, not straight after the call to Destroy.
  ui.Frame();
  EXPECT_EQ(ui.painter.liveTextures(), 0);  // given back when the text goes
}

TEST(TextTest, WrapsAtTheRectWidthAndBreaksBetweenChineseCharacters) {
  UiScene ui;
  GameObject& o = ui.Box("label", nullptr, {0, 0}, {200, 100});
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(40);
  // Thirteen glyphs of about 40 units need some 520 units, far over the 200 of the rect, so the
  // text can only fit by breaking between characters.
  text.SetText("你的钥匙数量已经达到上限了");  // no spaces at all
  ui.Frame();
  int lineHeight = Font::Default()->LineSkip(40);
  TextureHandle wrapped = text.texture();
  EXPECT_LE(wrapped.width, 200);
  EXPECT_GE(wrapped.height, 2 * lineHeight);

  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  ui.Frame();
  // On a single line the same 520 or so units run past the rect, which no longer limits the
  // texture's width.
  EXPECT_GT(text.texture().width, 400);
  EXPECT_LT(text.texture().height, 2 * lineHeight);

  // Words stay whole when they can: two words that do not fit on one line.
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  text.SetText("Level Passed");
  ui.Frame();
  EXPECT_GE(text.texture().height, 2 * lineHeight);
  text.SetText("Level\nPassed");  // and a line break is a line break
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  ui.Frame();
  EXPECT_GE(text.texture().height, 2 * lineHeight);
}

// Where the text's quad sits in a 400 × 200 rect at (340, 860) .. (740, 1060), by anchor.
TEST(TextTest, AlignsTheBlockByItsAnchor) {
  struct Case {
    TextAnchor anchor;
    int h, v;  // 0 left/upper, 1 centre/middle, 2 right/lower
  };
  for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                 Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperCenter, 1, 0},
                 Case{TextAnchor::MiddleLeft, 0, 1}}) {
    UiScene ui;
    GameObject& o = ui.Box("label", nullptr, {0, 0}, {400, 200});
    auto& text = o.AddComponent<Text>();
    text.SetText("Lv.8");
    text.SetFontSize(30);
    text.SetAlignment(c.anchor);
    ui.Frame();
    ASSERT_EQ(ui.painter.quads.size(), 1u);
    const UiQuad& q = ui.painter.quads[0];
    // The window has the reference size, so one unit is one pixel and the rect's centre is (540,
    // 960). Each value is the distance from the quad's aligned edge or centre to that of the rect,
    // and zero means they meet. Since y grows upwards, upper alignment compares max.y with 1060
    // and lower alignment compares min.y with 860.
    float x = c.h == 0 ? q.min.x - 340 : c.h == 1 ? (q.min.x + q.max.x) / 2 - 540 : q.max.x - 740;
    float y = c.v == 0 ? q.max.y - 1060 : c.v == 1 ? (q.min.y + q.max.y) / 2 - 960 : q.min.y - 860;
    EXPECT_NEAR(x, 0, 1e-3) << static_cast<int>(c.anchor);
    EXPECT_NEAR(y, 0, 1e-3) << static_cast<int>(c.anchor);
    EXPECT_EQ(q.texture, text.texture());
  }
}

TEST(TextTest, RendersAtWindowPixelsAndBestFitShrinksToFit) {
  // Width and height both halve (540 / 1080 and 960 / 1920), so the scale is 0.5 whatever the
  // scaler's match value.
  UiScene ui({540, 960});  // half scale: a 40-unit font is 20 pixels
  GameObject& o = ui.Box("label", nullptr, {0, 0}, {300, 60});
  auto& text = o.AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText("Lv.8");
  ui.Frame();
  int half = text.texture().height;
  text.SetFontSize(80);
  ui.Frame();
  // The font size doubles from 20 to 40 pixels; the margin of 3 allows for metrics rounded to
  // whole pixels.
  EXPECT_NEAR(text.texture().height, 2 * half, 3);
  // 80 units at half scale are 40 pixels, so the bound is the height of the 40-pixel face, not the
  // 80.
  EXPECT_LE(text.texture().height, Font::Default()->Height(40) + 1);

  // Twenty glyphs in a box of 150 × 30 pixels: at 80 units each is about 40 pixels wide, so the
  // largest size cannot fit and the search has to go lower.
  text.SetText("一二三四五六七八九十一二三四五六七八九十");
  text.SetBestFit(true, 10, 80);
  ui.Frame();
  EXPECT_LT(text.drawnFontSize(), 80);
  EXPECT_GE(text.drawnFontSize(), 10);
  EXPECT_LE(text.texture().height, 30);  // the rect is 60 units, 30 pixels, high
}

TEST(TextTest, PrefabFields) {
  UiScene ui;
  GameObject& o = ui.Box("label", nullptr, {0, 0}, {300, 60});
  auto& text = o.AddComponent<Text>();
  text.Deserialize(nlohmann::json::parse(R"({"text": "你的钥匙", "fontSize": 36, "alignment": "MiddleCenter",
      "color": "#FFFFFF", "raycastTarget": false, "horizontalOverflow": "Overflow", "fontStyle": "Bold"})"));
  EXPECT_EQ(text.text(), "你的钥匙");
  EXPECT_EQ(text.fontSize(), 36);
  EXPECT_EQ(text.alignment(), TextAnchor::MiddleCenter);
  // A colour written without alpha reads as opaque.
  EXPECT_EQ(text.color(), glm::vec4(1));
  EXPECT_FALSE(text.raycastTarget());
  EXPECT_EQ(text.horizontalOverflow(), Text::HorizontalOverflow::Overflow);
  // Each of these has one fault: an incomplete anchor name, a font size of zero, and a key the
  // component does not know.
  EXPECT_THROW(text.Deserialize(nlohmann::json::parse(R"({"alignment": "Middle"})")), std::runtime_error);
  EXPECT_THROW(text.Deserialize(nlohmann::json::parse(R"({"fontSize": 0})")), std::runtime_error);
  EXPECT_THROW(text.Deserialize(nlohmann::json::parse(R"({"font": "x"})")), std::runtime_error);
}

}  // namespace
}  // namespace engine::ui
