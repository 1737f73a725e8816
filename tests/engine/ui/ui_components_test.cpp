#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/node_ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tap.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::ui {
namespace {

// Pages name their components by type; each reads its own fields and refuses unknown ones,
// naming the field, so a typo in a page is found when it loads.
TEST(UiComponentsTest, EveryWidgetIsMadeByNameAndChecksItsFields) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  Scene scene;
  GameObject& o = scene.CreateObject("page");
  for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "Image", "RawImage", "Text", "Button",
                           "Slider", "Scrollbar", "ScrollRect", "Mask"}) {
    Component* c = registry.Create(name, o);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->typeName(), name);
    EXPECT_NO_THROW(c->Deserialize(nlohmann::json::object())) << name;
    EXPECT_NO_THROW(c->Deserialize(nlohmann::json())) << name;
    try {
      c->Deserialize(nlohmann::json::parse(R"({"colr": 1})"));
      ADD_FAILURE() << name << " took an unknown field";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("\"colr\""), std::string::npos) << name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// A page as the game ships them: a prefab file loaded through the asset store, instantiated
// under a layer root of the canvas, then worked through the pointer.
TEST(UiComponentsTest, PagePrefabLoadsLaysOutAndTakesTaps) {
  RegisterUiComponents();
  testing::UiScene ui({540, 960});
  AssetStore store(std::filesystem::path(ROLLCHAIN_SOURCE_DIR) / "tests/fixtures/ui");
  ui.scene.SetService(&store);
  auto prefab = store.Load<Prefab>("test_page.prefab");

  GameObject& layer = ui.Add("100", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject& page = Instantiate(ui.scene, *prefab, &layer);
  int closes = 0;
  GameObject* close = FindRelative(page, "bg/close");
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->onClick.AddListener([&] { ++closes; });
  ui.Frame();

  // bg is 800 × 1000 units in the middle: (70, 230) .. (470, 730) in pixels at half scale.
  Rect closeRect = close->GetComponent<RectTransform>()->screenRect();
  EXPECT_EQ(closeRect.max, glm::vec2(460, 720));
  EXPECT_EQ(closeRect.min, glm::vec2(410, 670));
  Rect fill = FindRelative(page, "bg/Slider/Fill Area/Fill")->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(fill.width(), 150, 1e-3);  // half of 600 units
  Text* label = FindRelative(page, "bg/Slider/Text")->GetComponent<Text>();
  EXPECT_TRUE(label->texture());
  EXPECT_EQ(label->runs().size(), 2u);
  EXPECT_EQ(FindRelative(page, "bg")->GetComponent<Image>()->sprite()->width(), 3);

  ui.Frame([&](Input& in) { EXPECT_TRUE(Tap(*ui.canvas, in, "100/TestPage(Clone)/bg/close")); });
  EXPECT_EQ(closes, 1);
  page.SetActive(false);  // closing a page hides it: nothing of it takes the pointer
  ui.Frame();
  EXPECT_FALSE(ui.input.IsOverUi(closeRect.center()));
}

}  // namespace
}  // namespace engine::ui
