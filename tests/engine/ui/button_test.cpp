/*
 * Buttons are tested through simulated pointer input on a small interface scene, with clicks,
 * tints and drawn quads as the results. A press is held by the button until release, and a click
 * needs both ends over it; the pressed look follows the pointer in between. Tests send Down, Move
 * and Up in that order, or Tap for a press and release in one frame, then read the click count or
 * the painter's quads.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A 200 × 100 button in the middle of a 1080 × 1920 window: (440, 910) .. (640, 1010).
struct ButtonScene : UiScene {
  // The listener captures this, so a ButtonScene must stay where it was built and not be copied or
  // moved. The image and button belong to the scene; the pointers only refer to them.
  ButtonScene() {
    GameObject& o = Box("button", nullptr, {0, 0}, {200, 100});
    image = &Picture(o, glm::vec4(1.0f));
    button = &o.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  Image* image;
  Button* button;
  int clicks = 0;
};

// The first is the centre and the second lies 5 pixels inside the (440, 910) corner, close enough
// to fall outside once the button shrinks.
constexpr glm::vec2 kOn{540, 960}, kNearEdge{445, 915}, kOff{900, 300};

TEST(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* name;
    glm::vec2 down, up;
    bool sameFrame;
    int clicks;
  };
  const Case cases[] = {
      {"down and up over it", kOn, kOn, false, 1},          {"a tap within one frame", kOn, kOn, true, 1},
      {"released elsewhere", kOn, kOff, false, 0},          {"pressed elsewhere", kOff, kOn, false, 0},
      {"released near the edge", kOn, kNearEdge, false, 1},
  };
  for (const Case& c : cases) {
    // A new scene for each case starts the count at zero and leaves no press behind.
    ButtonScene ui;
    if (c.sameFrame) {
      // A tap has one position, so the case's up point is not used here.
      ui.Tap(c.down);
    } else {
      ui.Down(c.down);
      ui.Move(c.up);
      ui.Up(c.up);
    }
    EXPECT_EQ(ui.clicks, c.clicks) << c.name;
  }
}

TEST(ButtonTest, LeavingAndComingBackWhileHeldStillClicks) {
  ButtonScene ui;
  ui.Down(kOn);
  EXPECT_TRUE(ui.button->isPressed());
  // Leaving drops the look but not the press itself, or coming back could not end in a click.
  ui.Move(kOff);
  EXPECT_FALSE(ui.button->isPressed());  // no pressed look away from it
  ui.Move(kOn);
  EXPECT_TRUE(ui.button->isPressed());
  ui.Up(kOn);
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_FALSE(ui.button->isPressed());
}

TEST(ButtonTest, NotInteractableTakesThePressButNeverClicks) {
  ButtonScene ui;
  ui.button->SetInteractable(false);
  ui.Frame();
  EXPECT_EQ(ui.image->stateTint(), ui.button->colors().disabledColor);
  ui.Tap(kOn);
  EXPECT_EQ(ui.clicks, 0);
  // It still covers what lies below: the pointer is over the interface.
  EXPECT_TRUE(ui.input.IsOverUi(kOn));
  ui.button->SetInteractable(true);
  ui.Tap(kOn);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(ButtonTest, PressedLookTintsOrShrinksWhileHeld) {
  ButtonScene ui;
  ui.Down(kOn);
  EXPECT_EQ(ui.image->stateTint(), ui.button->colors().pressedColor);
  // The picture is white, so the colour drawn is the tint itself.
  EXPECT_EQ(ui.painter.quads.at(0).color, ui.button->colors().pressedColor);
  ui.Up(kOn);
  EXPECT_EQ(ui.image->stateTint(), glm::vec4(1.0f));

  ui.button->SetTransition(Selectable::Transition::Scale);
  ui.Down(kNearEdge);
  // Refers into the painter's list, which is drawn anew later, so it is read before the release
  // and the last check looks the quad up again.
  const UiQuad& held = ui.painter.quads.at(0);
  EXPECT_NEAR(held.max.x - held.min.x, 180, 1e-3);  // drawn at 0.9 about the pivot
  // Half of 180 is 90, and 540 - 90 = 450. The press at x 445 is therefore outside what is drawn,
  // and the hit test must go by the unshrunk size.
  EXPECT_NEAR(held.min.x, 450, 1e-3);
  EXPECT_EQ(held.color, glm::vec4(1.0f));
  // The press near the edge, now outside the drawn button, still lands on release.
  ui.Up(kNearEdge);
  // One click from the tint part and one from the press near the edge.
  EXPECT_EQ(ui.clicks, 2);
  EXPECT_NEAR(ui.painter.quads.at(0).max.x - ui.painter.quads.at(0).min.x, 200, 1e-3);
}

TEST(ButtonTest, ListenersAreCalledInOrderAndCanBeRemoved) {
  ButtonScene ui;
  std::vector<int> calls;
  // The returned number is what RemoveListener needs later.
  int first = ui.button->onClick.AddListener([&] { calls.push_back(1); });
  ui.button->onClick.AddListener([&] {
    calls.push_back(2);
    ui.button->onClick.AddListener([&] { calls.push_back(3); });  // heard from the next click on
  });
  ui.Tap(kOn);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  ui.button->onClick.RemoveListener(first);
  calls.clear();
  // The second listener adds another one on this click as well, but that one waits for the next,
  // so 3 is heard just once.
  ui.Tap(kOn);
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST(ButtonTest, PrefabFields) {
  ButtonScene ui;
  ui.button->Deserialize(nlohmann::json::parse(
      R"({"interactable": false, "transition": "Scale", "pressedScale": 0.8, "pressedColor": "#FF000080"})"));
  EXPECT_FALSE(ui.button->interactable());
  EXPECT_EQ(ui.button->transition(), Selectable::Transition::Scale);
  EXPECT_FLOAT_EQ(ui.button->pressedScale(), 0.8f);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(ui.button->colors().pressedColor.w, 128 / 255.0f, 1e-6);
  EXPECT_THROW(ui.button->Deserialize(nlohmann::json::parse(R"({"transition": "Fade"})")),
               std::runtime_error);
  // Listeners are added in code, and naming onClick in a prefab throws instead of being ignored.
  EXPECT_THROW(ui.button->Deserialize(nlohmann::json::parse(R"({"onClick": []})")), std::runtime_error);
}

}  // namespace
}  // namespace engine::ui
