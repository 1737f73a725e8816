#include "engine/ui/ui_tap.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

struct TapScene : UiScene {
  TapScene() {
    page = &Add("MainPanel(Clone)", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject& set = Box("set", page, {0, 0}, {200, 100});  // (440, 910) .. (640, 1010)
    Picture(set, glm::vec4(1));
    set.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    GameObject& label = Box("Text", &set, {0, 0}, {100, 50});
    Picture(label, glm::vec4(0, 0, 0, 1));  // a raycast child still counts as the button
    Frame();
  }
  GameObject* page;
  int clicks = 0;
};

TEST(UiTapTest, TapsAWidgetByPathThroughThePointer) {
  TapScene ui;
  ASSERT_EQ(TapPoint(*ui.canvas, "MainPanel(Clone)/set"), glm::vec2(540, 960));
  ui.Frame([&](Input& in) { EXPECT_TRUE(Tap(*ui.canvas, in, "MainPanel(Clone)/set")); });
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_FALSE(TapPoint(*ui.canvas, "MainPanel(Clone)/nothing"));

  // A bot's timeline of frames works the same through the scripted input.
  ScriptedInput script;
  script.Tap(ui.scene.time().frameCount + 1, *TapPoint(*ui.canvas, "MainPanel(Clone)/set"));
  ui.platform.SetFeed([&](Input& in) { script.Feed(ui.scene.time().frameCount, in); });
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(ui.clicks, 2);
}

TEST(UiTapTest, CoveredOrHiddenWidgetsCannotBeTapped) {
  TapScene ui;
  // A popup covering the button's middle: the tap point moves to an uncovered part.
  GameObject& popup = ui.Box("popup", nullptr, {0, 0}, {150, 100});
  ui.Picture(popup, glm::vec4(1));
  ui.Frame();
  auto p = TapPoint(*ui.canvas, "MainPanel(Clone)/set");
  ASSERT_TRUE(p);
  EXPECT_FALSE(ui.canvas->HitTest(*p) == &popup);
  ui.Frame([&](Input& in) { Tap(*ui.canvas, in, "MainPanel(Clone)/set"); });
  EXPECT_EQ(ui.clicks, 1);

  // Covered everywhere, or hidden: nothing to tap, nothing fed.
  popup.GetComponent<RectTransform>()->SetSizeDelta({400, 400});
  EXPECT_FALSE(TapPoint(*ui.canvas, "MainPanel(Clone)/set"));
  popup.SetActive(false);
  ui.page->SetActive(false);
  ui.Frame([&](Input& in) {
    EXPECT_FALSE(Tap(*ui.canvas, in, "MainPanel(Clone)/set"));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
  });
  EXPECT_EQ(ui.clicks, 1);
}

}  // namespace
}  // namespace engine::ui
