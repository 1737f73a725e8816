#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"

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
