#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

TEST(CanvasScalerTest, MatchWidthOrHeightBlendsInLogSpace) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {1080, 1920};
  s.matchWidthOrHeight = 0.5f;
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  for (Case c : {Case{{1080, 1920}, 1.0f}, Case{{540, 960}, 0.5f}, Case{{1920, 1080}, 1.0f},
                 Case{{1080, 2400}, std::sqrt(1.25f)}, Case{{720, 1920}, std::sqrt(720.0f / 1080.0f)}})
    EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y;
  s.matchWidthOrHeight = 1.0f;  // height only
  EXPECT_NEAR(s.ScaleFor({1920, 1080}), 1080.0f / 1920.0f, 1e-5);
}

// One layout, three windows: the portrait window at half and full size, and a wide one whose
// scale comes out at 1 but whose canvas is wide.
TEST(RectTransformTest, AnchorsAndScaleOnThreeWindows) {
  struct Expect {
    glm::vec2 screen;
    Rect corner, stretch, topRight, nested;
  };
  const Expect cases[] = {
      {{540, 960},
       {{50, 100}, {200, 300}},
       {{5, 10}, {525, 940}},
       {{480, 925}, {530, 950}},
       {{245, 550}, {295, 575}}},
      {{1080, 1920},
       {{100, 200}, {400, 600}},
       {{10, 20}, {1050, 1880}},
       {{960, 1850}, {1060, 1900}},
       {{490, 1100}, {590, 1150}}},
      {{1920, 1080},
       {{100, 200}, {400, 600}},
       {{10, 20}, {1890, 1040}},
       {{1800, 1010}, {1900, 1060}},
       {{910, 680}, {1010, 730}}},
  };
  for (const Expect& e : cases) {
    UiScene ui(e.screen);
    GameObject& corner = ui.Add("corner", nullptr, {0, 0}, {0, 0}, {100, 200}, {300, 400}, {0, 0});
    GameObject& stretch = ui.Add("stretch", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretch.GetComponent<RectTransform>()->SetOffsetMin({10, 20});
    stretch.GetComponent<RectTransform>()->SetOffsetMax({-30, -40});
    GameObject& topRight = ui.Add("topRight", nullptr, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1, 1});
    GameObject& parent = ui.Box("parent", nullptr, {0, 0}, {400, 400});
    GameObject& nested = ui.Add("nested", &parent, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 50}, {0.5f, 1});
    ui.Frame();
    std::string at = std::to_string(int(e.screen.x)) + "x" + std::to_string(int(e.screen.y)) + " ";
    ExpectRect(corner.GetComponent<RectTransform>()->screenRect(), e.corner.min, e.corner.max, at + "corner");
    ExpectRect(stretch.GetComponent<RectTransform>()->screenRect(), e.stretch.min, e.stretch.max,
               at + "stretch");
    ExpectRect(topRight.GetComponent<RectTransform>()->screenRect(), e.topRight.min, e.topRight.max,
               at + "top right");
    ExpectRect(nested.GetComponent<RectTransform>()->screenRect(), e.nested.min, e.nested.max, at + "nested");
    // Canvas units do not depend on the window's size.
    ExpectRect(corner.GetComponent<RectTransform>()->canvasRect(), {100, 200}, {400, 600},
               at + "canvas units");
    // The transform follows the rect: the pivot's world position is in window pixels.
    glm::vec3 pivot = corner.transform().position();
    EXPECT_NEAR(pivot.x, e.corner.min.x, 1e-3) << at;
    EXPECT_NEAR(pivot.y, e.corner.min.y, 1e-3) << at;
  }
}

TEST(RectTransformTest, InsetAndSizeFromParentEdges) {
  UiScene ui;
  GameObject& parent = ui.Box("parent", nullptr, {0, 0}, {400, 400});  // (340, 760) .. (740, 1160)
  GameObject& child = ui.Box("child", &parent, {0, 0}, {10, 10});
  auto& rt = *child.GetComponent<RectTransform>();
  rt.SetPivot({0.2f, 0.7f});
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 100);
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
  ExpectRect(rt.screenRect(), {350, 1090}, {450, 1140}, "left and top");
  EXPECT_EQ(rt.anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(rt.anchorMax(), glm::vec2(0, 1));
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 30, 60);
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 40, 70);
  ExpectRect(rt.screenRect(), {650, 800}, {710, 870}, "right and bottom");

  // Filling the parent the way the window manager places its layer roots: zero inset and
  // size from the left and top edges, then stretched anchors. Whatever came before is gone.
  rt.SetAnchoredPosition({33, 44});
  rt.SetSizeDelta({12, 34});
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 0);
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 0);
  rt.SetAnchors({0, 0}, {1, 1});
  ExpectRect(rt.screenRect(), {340, 760}, {740, 1160}, "filled");
  EXPECT_EQ(rt.offsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(rt.offsetMax(), glm::vec2(0, 0));
}

TEST(RectTransformTest, SizeWithCurrentAnchorsAndOffsets) {
  UiScene ui;
  GameObject& bar = ui.Add("bar", nullptr, {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 100});
  auto& rt = *bar.GetComponent<RectTransform>();
  EXPECT_NEAR(rt.rect().width(), 540, 1e-3);
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
  EXPECT_NEAR(rt.rect().width(), 600, 1e-3);
  EXPECT_NEAR(rt.sizeDelta().x, 60, 1e-3);
  rt.SetOffsetMin({-10, -50});
  rt.SetOffsetMax({10, 50});
  ExpectRect(rt.screenRect(), {260, 910}, {820, 1010}, "offsets");
}

// Game code and tweens move interface objects through their transforms; the rect takes the
// move over instead of snapping back, in canvas units whatever the window's scale.
TEST(RectTransformTest, TransformMovesBecomeTheAnchoredPosition) {
  UiScene ui({540, 960});
  GameObject& panel = ui.Box("panel", nullptr, {0, 0}, {200, 100});
  auto& rt = *panel.GetComponent<RectTransform>();
  ui.Frame();
  glm::vec3 start = panel.transform().position();
  EXPECT_NEAR(start.x, 270, 1e-3);
  EXPECT_NEAR(start.y, 480, 1e-3);

  panel.transform().Translate({15, 30, 0});  // window pixels: 30 by 60 canvas units at scale 0.5
  EXPECT_NEAR(rt.anchoredPosition().x, 30, 1e-3);
  EXPECT_NEAR(rt.anchoredPosition().y, 60, 1e-3);
  ui.Frame();
  EXPECT_NEAR(panel.transform().position().y, 510, 1e-3);
  ExpectRect(rt.screenRect(), {235, 485}, {335, 535}, "moved panel");

  // Back to a remembered world position, as a marquee resets its panel.
  panel.transform().SetPosition(start);
  ui.Frame();
  EXPECT_NEAR(rt.anchoredPosition().y, 0, 1e-3);

  // A scale tween on the page scales it about its pivot; the rect itself keeps its size.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  ui.Frame();
  ExpectRect(rt.screenRect(), {245, 467.5f}, {295, 492.5f}, "scaled panel");
  EXPECT_NEAR(rt.rect().width(), 200, 1e-3);
}

TEST(RectTransformTest, ReparentingKeepsTheWorldPlaceWhenAskedTo) {
  UiScene ui;
  GameObject& a = ui.Box("a", nullptr, {-300, 0}, {100, 100});
  GameObject& b = ui.Add("b", nullptr, {1, 1}, {1, 1}, {-200, -200}, {300, 300});
  GameObject& item = ui.Box("item", &a, {10, 20}, {40, 40});
  ui.Frame();
  Rect before = item.GetComponent<RectTransform>()->screenRect();
  item.SetParent(&b, true);
  ui.Frame();
  ExpectRect(item.GetComponent<RectTransform>()->screenRect(), before.min, before.max, "kept world place");

  // Without keeping the world place the rect keeps its own settings in the new parent.
  item.SetParent(&a, false);
  ui.Frame();
  glm::vec2 ap = item.GetComponent<RectTransform>()->anchoredPosition();
  item.SetParent(&b, false);
  ui.Frame();
  EXPECT_EQ(item.GetComponent<RectTransform>()->anchoredPosition(), ap);
  ExpectRect(item.GetComponent<RectTransform>()->screenRect(),
             b.GetComponent<RectTransform>()->screenRect().center() + ap - glm::vec2(20),
             b.GetComponent<RectTransform>()->screenRect().center() + ap + glm::vec2(20), "kept settings");
}

TEST(RectTransformTest, PrefabFields) {
  UiScene ui;
  GameObject& o = ui.scene.CreateObject("o", &ui.root());
  auto& rt = o.AddComponent<RectTransform>();
  o.transform().SetLocalPosition({999, 999, 5});  // a prefab's transform: the rect wins, z stays
  rt.Deserialize(nlohmann::json::parse(R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
      "sizeDelta": [0, 120], "anchoredPosition": [0, 40], "offsetMin": [20, 40]})"));
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(-20, 120));
  ExpectRect(rt.screenRect(), {20, 40}, {1080, 160}, "prefab rect");
  EXPECT_EQ(o.transform().localPosition().z, 5);
  EXPECT_THROW(rt.Deserialize(nlohmann::json::parse(R"({"anchor": [0, 0]})")), std::runtime_error);
  EXPECT_THROW(rt.Deserialize(nlohmann::json::parse(R"({"pivot": [0]})")), std::runtime_error);
}

}  // namespace
}  // namespace engine::ui
