#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

glm::vec4 Grey(int i) { return {i / 10.0f, i / 10.0f, i / 10.0f, 1.0f}; }

// What was drawn, as the grey levels of the quads in order.
std::vector<int> DrawnOrder(const UiScene& ui) {
  std::vector<int> out;
  for (const UiQuad& q : ui.painter.quads) out.push_back(static_cast<int>(std::lround(q.color.x * 10)));
  return out;
}

TEST(CanvasTest, DrawsParentsBeforeChildrenAndLaterSiblingsOnTop) {
  UiScene ui;
  GameObject& a = ui.Box("a", nullptr, {0, 0}, {100, 100});
  GameObject& b = ui.Box("b", nullptr, {0, 0}, {100, 100});
  GameObject& b1 = ui.Box("b1", &b, {0, 0}, {50, 50});
  GameObject& hidden = ui.Box("hidden", &b, {0, 0}, {50, 50});
  GameObject& c = ui.Box("c", nullptr, {0, 0}, {100, 100});
  ui.Picture(a, Grey(1));
  ui.Picture(b, Grey(2));
  ui.Picture(b1, Grey(3));
  ui.Picture(hidden, Grey(9));
  ui.Picture(c, Grey(4));
  hidden.SetActive(false);
  ui.Frame();
  EXPECT_EQ(DrawnOrder(ui), (std::vector<int>{1, 2, 3, 4}));

  c.SetSiblingIndex(0);                        // now drawn first
  a.GetComponent<Image>()->SetEnabled(false);  // a disabled graphic is not drawn
  ui.Frame();
  EXPECT_EQ(DrawnOrder(ui), (std::vector<int>{4, 2, 3}));

  // Window pixels, with the painter's texture coordinates from the top left.
  const UiQuad& q = ui.painter.quads[2];
  EXPECT_EQ(q.min, glm::vec2(515, 935));
  EXPECT_EQ(q.max, glm::vec2(565, 985));
  EXPECT_EQ(q.uvMin, glm::vec2(0, 0));
  EXPECT_EQ(q.uvMax, glm::vec2(1, 1));
  EXPECT_FALSE(q.useCorners);
}

// The canvas remembers what each object's components are; swapping them must show at once.
TEST(CanvasTest, ReplacedComponentsAreSeenOnTheNextFrame) {
  UiScene ui;
  GameObject& icon = ui.Box("icon", nullptr, {0, 0}, {100, 100});
  ui.Picture(icon, Grey(1));
  ui.Frame();
  ASSERT_EQ(DrawnOrder(ui), (std::vector<int>{1}));
  for (int i = 2; i < 6; ++i) {
    ui.scene.DestroyImmediate(*icon.GetComponent<Graphic>());
    if (i % 2)
      ui.Picture(icon, Grey(i));
    else
      icon.AddComponent<RawImage>().SetColor(Grey(i));
    ui.Frame();
    EXPECT_EQ(DrawnOrder(ui), (std::vector<int>{i}));
  }
  ui.scene.DestroyImmediate(*icon.GetComponent<Graphic>());
  ui.Frame();
  EXPECT_TRUE(ui.painter.quads.empty());
  EXPECT_FALSE(ui.canvas->IsOverUi({540, 960}));
}

TEST(CanvasTest, TurnedWidgetsAreDrawnByTheirCorners) {
  UiScene ui;
  GameObject& spinner = ui.Box("spinner", nullptr, {0, 0}, {100, 100});
  ui.Picture(spinner, Grey(5));
  spinner.transform().SetLocalEulerAngles({0, 0, 45});
  ui.Frame();
  ASSERT_EQ(ui.painter.quads.size(), 1u);
  const UiQuad& q = ui.painter.quads[0];
  ASSERT_TRUE(q.useCorners);
  float h = 50.0f * std::sqrt(2.0f);
  EXPECT_NEAR(q.corners[0].x, 540, 1e-3);  // bottom-left corner turned to the bottom
  EXPECT_NEAR(q.corners[0].y, 960 - h, 1e-3);
  EXPECT_NEAR(q.max.x - q.min.x, 2 * h, 1e-3);
  EXPECT_EQ(q.cornerUv[0], glm::vec2(0, 1));
  // The hit test follows the turned square: its old corner is now outside.
  EXPECT_FALSE(ui.canvas->IsOverUi({495, 915}));
  EXPECT_TRUE(ui.canvas->IsOverUi({540, 960 - h + 5}));
}

TEST(CanvasTest, TopmostRaycastTargetTakesThePress) {
  UiScene ui;
  // Two overlapping buttons; on top of both an image that takes no raycasts and an inactive
  // one that would.
  GameObject& lower = ui.Box("lower", nullptr, {0, 0}, {200, 200});
  GameObject& upper = ui.Box("upper", nullptr, {50, 0}, {200, 200});
  GameObject& decoration = ui.Box("decoration", nullptr, {0, 0}, {400, 400});
  GameObject& closed = ui.Box("closed", nullptr, {0, 0}, {400, 400});
  ui.Picture(lower, Grey(1));
  ui.Picture(upper, Grey(2));
  ui.Picture(decoration, Grey(3), /*raycast=*/false);
  ui.Picture(closed, Grey(4));
  closed.SetActive(false);
  int lowerClicks = 0, upperClicks = 0;
  lower.AddComponent<Button>().onClick.AddListener([&] { ++lowerClicks; });
  upper.AddComponent<Button>().onClick.AddListener([&] { ++upperClicks; });
  ui.Frame();

  EXPECT_EQ(ui.canvas->HitTest({560, 960}), &upper);  // both cover it: the later sibling
  EXPECT_EQ(ui.canvas->HitTest({460, 960}), &lower);  // only the lower one
  EXPECT_EQ(ui.canvas->HitTest({900, 960}), nullptr);
  ui.Tap({560, 960});
  ui.Tap({460, 960});
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);

  // An active raycast target on top blocks both.
  closed.SetActive(true);
  ui.Tap({560, 960});
  EXPECT_EQ(ui.canvas->HitTest({560, 960}), &closed);
  EXPECT_EQ(upperClicks, 1);
}

TEST(CanvasTest, InstallsItselfAsTheInputsHitTest) {
  auto ui = std::make_unique<UiScene>();
  GameObject& panel = ui->Box("panel", nullptr, {0, 0}, {200, 200});
  ui->Picture(panel, Grey(1));
  ui->Frame();
  EXPECT_TRUE(ui->input.IsOverUi({540, 960}));
  EXPECT_FALSE(ui->input.IsOverUi({100, 100}));
  ui->input.PointerMove({540, 960});
  EXPECT_TRUE(ui->input.IsPointerOverUi());

  ui->canvas->SetEnabled(false);
  EXPECT_FALSE(ui->input.IsOverUi({540, 960}));
  ui->canvas->SetEnabled(true);
  EXPECT_TRUE(ui->input.IsOverUi({540, 960}));

  // A canvas that dies with its scene (no hooks run) must not be called afterwards.
  Input survivor;
  {
    Scene scene;
    scene.SetService<Input>(&survivor);
    scene.CreateObject("ui").AddComponent<Canvas>();
    scene.RunUpdate();
  }
  EXPECT_FALSE(survivor.IsOverUi({0, 0}));
}

TEST(CanvasTest, MaskClipsDrawingAndHits) {
  UiScene ui;
  GameObject& view = ui.Box("view", nullptr, {0, 0}, {200, 200});  // (440, 860) .. (640, 1060)
  ui.Picture(view, Grey(1));
  view.AddComponent<Mask>();
  GameObject& inside = ui.Box("inside", &view, {150, 0}, {200, 100});  // sticks out to the right
  ui.Picture(inside, Grey(2));
  GameObject& outside = ui.Box("outside", &view, {500, 0}, {50, 50});
  ui.Picture(outside, Grey(3));
  ui.Frame();
  ASSERT_EQ(DrawnOrder(ui), (std::vector<int>{1, 2}));  // wholly outside: not drawn at all
  EXPECT_EQ(ui.painter.quads[0].clip, glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f));
  EXPECT_EQ(ui.painter.quads[1].clip, glm::vec4(440, 860, 640, 1060));
  EXPECT_EQ(ui.canvas->HitTest({620, 960}), &inside);
  EXPECT_EQ(ui.canvas->HitTest({700, 960}), nullptr);  // the child is there, but clipped away

  view.GetComponent<Mask>()->showMaskGraphic = false;
  ui.Frame();
  EXPECT_EQ(DrawnOrder(ui), (std::vector<int>{2}));
}

TEST(CanvasTest, RawImageShowsItsTexture) {
  UiScene ui;
  GameObject& o = ui.Box("raw", nullptr, {0, 0}, {300, 300});
  auto& raw = o.AddComponent<RawImage>();
  raw.SetTexture({77, 256, 256});
  raw.SetUvRect({0.25f, 0.0f, 0.5f, 1.0f});
  ui.Frame();
  ASSERT_EQ(ui.painter.quads.size(), 1u);
  EXPECT_EQ(ui.painter.quads[0].texture.id, 77u);
  EXPECT_EQ(ui.painter.quads[0].uvMin, glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(ui.painter.quads[0].uvMax, glm::vec2(0.75f, 1.0f));
}

TEST(CanvasTest, FollowsTheWindowSize) {
  UiScene ui({540, 960});
  GameObject& full = ui.Add("full", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ui.Picture(full, Grey(1));
  ui.Frame();
  EXPECT_EQ(ui.painter.quads[0].max, glm::vec2(540, 960));
  ui.screen.pixels = {1920, 1080};
  ui.Frame();
  EXPECT_EQ(ui.painter.quads[0].max, glm::vec2(1920, 1080));
  EXPECT_EQ(ui.canvas->size(), glm::vec2(1920, 1080));
}

}  // namespace
}  // namespace engine::ui
