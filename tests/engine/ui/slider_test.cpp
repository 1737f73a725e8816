#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A progress bar as the HUD has it: "Slider" 400 × 40 with "Fill Area" stretched over it and
// "Fill Area/Fill" inside. The bar spans x 340 .. 740 on a 1080 × 1920 window.
struct SliderScene : UiScene {
  SliderScene() {
    GameObject& s = Box("Slider", nullptr, {0, 0}, {400, 40});
    Picture(s, glm::vec4(0.2f, 0.2f, 0.2f, 1));
    GameObject& area = Add("Fill Area", &s, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill = &Add("Fill", &area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Picture(*fill, glm::vec4(0, 1, 0, 1), /*raycast=*/false);
    slider = &s.AddComponent<Slider>();
    slider->Deserialize(nlohmann::json::parse(R"({"fillRect": "Fill Area/Fill", "value": 0.25})"));
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    Frame();
  }
  Rect fillRect() { return fill->GetComponent<RectTransform>()->screenRect(); }
  GameObject* fill;
  Slider* slider;
  std::vector<float> heard;
};

TEST(SliderTest, FillFollowsTheValue) {
  SliderScene ui;
  EXPECT_NEAR(ui.fillRect().width(), 100, 1e-3);
  EXPECT_NEAR(ui.fillRect().min.x, 340, 1e-3);
  ui.slider->SetValue(0.6f);
  EXPECT_NEAR(ui.fillRect().width(), 240, 1e-3);
  ui.slider->SetValue(3.0f);  // clamped
  EXPECT_EQ(ui.slider->value(), 1.0f);
  EXPECT_EQ(ui.heard, (std::vector<float>{0.6f, 1.0f}));
  ui.slider->SetValueWithoutNotify(0.0f);
  EXPECT_EQ(ui.heard.size(), 2u);
  EXPECT_NEAR(ui.fillRect().width(), 0, 1e-3);

  ui.slider->SetDirection(SlideDirection::RightToLeft);
  ui.slider->SetValue(0.25f);
  EXPECT_NEAR(ui.fillRect().min.x, 640, 1e-3);
  EXPECT_NEAR(ui.fillRect().max.x, 740, 1e-3);
}

TEST(SliderTest, FilledImageFillUsesItsAmount) {
  SliderScene ui;
  Image* image = ui.fill->GetComponent<Image>();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  ui.slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
  EXPECT_NEAR(ui.fillRect().width(), 400, 1e-3);  // the rect stays whole
  ui.Frame();
  EXPECT_NEAR(ui.painter.quads.back().max.x, 340 + 160, 1e-3);
}

TEST(SliderTest, PressAndDragSetTheValue) {
  SliderScene ui;
  ui.Down({640, 960});  // three quarters along
  EXPECT_NEAR(ui.slider->value(), 0.75f, 1e-5);
  ui.Move({440, 965});
  ui.Move({300, 965});  // past the start: clamped
  EXPECT_NEAR(ui.slider->value(), 0.0f, 1e-5);
  ui.Up({300, 965});

  ui.slider->SetInteractable(false);
  ui.Tap({640, 960});
  EXPECT_NEAR(ui.slider->value(), 0.0f, 1e-5);
}

// The settings screen flips a slider with a button among its children: the press goes to the
// button, not the slider.
TEST(SliderTest, ButtonInsideTheSliderTakesItsOwnPress) {
  SliderScene ui;
  GameObject& flip = ui.Add("flip", &ui.slider->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ui.Picture(flip, glm::vec4(1, 1, 1, 0));  // invisible, but it takes the pointer
  flip.AddComponent<Button>().onClick.AddListener(
      [&] { ui.slider->SetValue(ui.slider->value() > 0 ? 0.0f : 1.0f); });
  ui.Tap({640, 960});
  EXPECT_EQ(ui.slider->value(), 0.0f);
  ui.Tap({640, 960});
  EXPECT_EQ(ui.slider->value(), 1.0f);
}

}  // namespace
}  // namespace engine::ui
