#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// The shop's layout: "ScrollView" 400 × 400 in the middle of the window (y 760 .. 1160), its
// "Viewport" masking a 1200-unit "Content" pinned to the top, and a vertical "Scrollbar".
struct ScrollScene : UiScene {
  explicit ScrollScene(const char* fields = R"({"content": "Viewport/Content", "viewport": "Viewport",
      "horizontal": false, "movementType": "Clamped", "inertia": false, "verticalScrollbar": "Scrollbar"})") {
    GameObject& view = Box("ScrollView", nullptr, {0, 0}, {400, 400});
    view.SetActive(false);  // built and read first, then shown, as a page is
    GameObject& viewport = Add("Viewport", &view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Picture(viewport, glm::vec4(1));
    viewport.AddComponent<Mask>().showMaskGraphic = false;
    content =
        Add("Content", &viewport, {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1}).GetComponent<RectTransform>();
    GameObject& barObject = Add("Scrollbar", &view, {1, 0}, {1, 1}, {20, 0}, {20, 0});
    GameObject& area = Add("Sliding Area", &barObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    handle = Add("Handle", &area, {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetComponent<RectTransform>();
    Picture(handle->gameObject(), glm::vec4(0.5f));
    bar = &barObject.AddComponent<Scrollbar>();
    bar->Deserialize(
        nlohmann::json::parse(R"({"direction": "BottomToTop", "handleRect": "Sliding Area/Handle"})"));
    scroll = &view.AddComponent<ScrollRect>();
    scroll->Deserialize(nlohmann::json::parse(fields));
    view.SetActive(true);
    Frame();
  }
  float y() { return content->anchoredPosition().y; }
  RectTransform* content;
  RectTransform* handle;
  Scrollbar* bar;
  ScrollRect* scroll;
};

TEST(ScrollRectTest, DragMovesTheContentAndClampsAtItsEnds) {
  ScrollScene ui;
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1.0f, 1e-5);  // at the top
  ui.Drag({540, 800}, {560, 1100});                                  // up by 300, sideways by 20
  EXPECT_NEAR(ui.y(), 300, 1e-3);
  EXPECT_NEAR(ui.content->anchoredPosition().x, 0, 1e-3);  // horizontal scrolling is off
  ui.Drag({540, 800}, {540, 1150});
  EXPECT_NEAR(ui.y(), 650, 1e-3);
  ui.Drag({540, 800}, {540, 1150});
  EXPECT_NEAR(ui.y(), 800, 1e-3);  // the content's bottom meets the view's
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0.0f, 1e-5);
  ui.Drag({540, 1100}, {540, 760});
  ui.Drag({540, 1100}, {540, 760});
  ui.Drag({540, 1100}, {540, 760});
  EXPECT_NEAR(ui.y(), 0, 1e-3);
}

TEST(ScrollRectTest, ElasticContentSpringsBackAfterRelease) {
  ScrollScene ui(R"({"content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
      "movementType": "Elastic", "elasticity": 0.1})");
  ui.Down({540, 1100});
  for (int i = 1; i <= 5; ++i) ui.Move({540, 1100 - 40.0f * i});  // pull the top down by 200
  EXPECT_LT(ui.y(), -20);
  EXPECT_GT(ui.y(), -200);  // it gives, but less than the finger moved
  ui.Up({540, 900});
  for (int i = 0; i < 90; ++i) ui.Frame();
  EXPECT_NEAR(ui.y(), 0, 0.5);
}

TEST(ScrollRectTest, ScrollbarShowsAndSetsThePosition) {
  ScrollScene ui;
  EXPECT_NEAR(ui.bar->size(), 400.0f / 1200.0f, 1e-4);
  EXPECT_NEAR(ui.bar->value(), 1.0f, 1e-5);
  EXPECT_NEAR(ui.handle->screenRect().max.y, 1160, 1e-3);  // the handle at the top
  ui.Drag({540, 800}, {540, 1200});
  EXPECT_NEAR(ui.bar->value(), 0.5f, 1e-4);

  // A screen brings a row into view by setting the bar: the content follows at once.
  ui.bar->SetValue(0.0f);
  EXPECT_NEAR(ui.y(), 800, 1e-3);
  ui.bar->SetValue(0.75f);
  EXPECT_NEAR(ui.y(), 200, 1e-3);
  ui.Frame();
  EXPECT_NEAR(ui.handle->screenRect().min.y, 760 + 0.75f * (400 - 400.0f / 3), 1e-2);

  // Dragging the handle itself scrolls too: down by the track's free length is the bottom.
  glm::vec2 grip = ui.handle->screenCenter();
  ui.Drag(grip, grip - glm::vec2(0, 400));
  EXPECT_NEAR(ui.bar->value(), 0.0f, 1e-4);
  EXPECT_NEAR(ui.y(), 800, 1e-3);
}

TEST(ScrollRectTest, DragStartingOnAButtonScrollsInsteadOfClicking) {
  ScrollScene ui;
  GameObject& cell =
      ui.Add("cell", &ui.content->gameObject(), {0, 1}, {1, 1}, {0, -100}, {0, 100}, {0.5f, 1});
  ui.Picture(cell, glm::vec4(1, 0, 0, 1));
  int clicks = 0;
  cell.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  ui.Frame();
  ui.Tap({540, 1010});
  EXPECT_EQ(clicks, 1);
  ui.Drag({540, 1010}, {540, 1160});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(ui.y(), 150, 1e-3);
  // The cell moved with the content (to 1110 .. 1210) and is clipped where it left the view.
  EXPECT_EQ(ui.canvas->HitTest({540, 1150}), &cell);
  EXPECT_EQ(ui.canvas->HitTest({540, 1180}), nullptr);
}

TEST(ScrollRectTest, TheMouseWheelOverTheViewScrollsItAndStopsAtItsEnds) {
  ScrollScene s;
  const float top = s.y();
  auto wheel = [&](glm::vec2 at, float notches) {
    s.Frame([=](Input& in) {
      in.PointerMove(at);
      in.Scroll({0, notches});
    });
  };
  const glm::vec2 over{540, 960}, beside{540, 300};
  wheel(over, -1);  // towards the user: further down the list
  EXPECT_FLOAT_EQ(s.y(), top + s.scroll->scrollSensitivity);
  wheel(beside, -1);
  EXPECT_FLOAT_EQ(s.y(), top + s.scroll->scrollSensitivity) << "only the view under the pointer scrolls";
  s.Frame();
  EXPECT_FLOAT_EQ(s.y(), top + s.scroll->scrollSensitivity) << "a turn counts once";
  wheel(over, -100);
  EXPECT_FLOAT_EQ(s.y(), top + 800) << "clamped: 1200 units of content in a 400-unit view";
  wheel(over, 100);
  EXPECT_FLOAT_EQ(s.y(), top);
}

}  // namespace
}  // namespace engine::ui
