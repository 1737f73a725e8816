#include "engine/render/render_components.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material_lookup.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class RenderComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderComponents(); }
  void TearDown() override { SetMaterialLookup({}); }

  template <class T>
  T& Make(const char* type, const char* fields) {
    Component* c = ComponentRegistry::Global().Create(type, scene.CreateObject(type));
    EXPECT_NE(c, nullptr) << type;
    c->Deserialize(nlohmann::json::parse(fields));
    return dynamic_cast<T&>(*c);
  }
  std::string ErrorOf(const char* type, const char* fields) {
    try {
      Make<Component>(type, fields);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  }
  Scene scene;
};

TEST_F(RenderComponentsTest, PrefabFieldsReachTheComponents) {
  auto coin = Material::Lit({1, 0.8f, 0, 1});
  SetMaterialLookup([&](const std::string& key) { return key == "Assets/MyGame/coin.mat" ? coin : nullptr; });

  auto& filter = Make<MeshFilter>("MeshFilter", R"({"mesh": "cylinder", "radius": 0.4, "height": 0.1})");
  ASSERT_TRUE(filter.primitive().has_value());
  EXPECT_EQ(filter.primitive()->shape, PrimitiveShape::kCylinder);
  EXPECT_NEAR(filter.mesh()->bounds().extents().y, 0.05f, 1e-5);

  auto& byKey =
      Make<MeshRenderer>("MeshRenderer", R"({"material": "Assets/MyGame/coin.mat", "castShadows": false})");
  EXPECT_EQ(byKey.material(), coin);
  EXPECT_FALSE(byKey.castShadows);
  auto& inline_ =
      Make<MeshRenderer>("MeshRenderer", R"({"material": {"shader": "unlit"}, "color": "#00FF0080"})");
  EXPECT_EQ(inline_.material()->shader, ShaderKind::kUnlit);
  EXPECT_EQ(inline_.color(), glm::vec4(0, 1, 0, 128.0f / 255));
  EXPECT_TRUE(inline_.transparent());                  // its colour's alpha blends it
  EXPECT_EQ(inline_.material()->color, glm::vec4(1));  // the material itself is untouched

  auto& camera = Make<Camera>("Camera", R"({"fieldOfView": 45, "clearFlags": "color", "depth": 2,
      "cullingMask": ["Default", "Studio"], "targetTexture": {"width": 256, "height": 128},
      "skybox": {"shader": "skybox", "top": [0, 0, 1]}})");
  EXPECT_EQ(camera.fieldOfView, 45);
  EXPECT_EQ(camera.clearFlags, CameraClear::kColor);
  EXPECT_EQ(camera.cullingMask, (1u << 0) | (1u << layers::NameToLayer("Studio")));
  ASSERT_NE(camera.targetTexture, nullptr);
  EXPECT_EQ(camera.targetTexture->width(), 256);
  EXPECT_EQ(camera.skybox->sky.top, glm::vec4(0, 0, 1, 1));

  auto& light = Make<Light>("Light", R"({"color": [1, 0.5, 0.5], "intensity": 1.5, "shadows": "hard"})");
  EXPECT_EQ(light.shadows, LightShadows::kHard);
  EXPECT_EQ(light.intensity, 1.5f);

  auto& settings = Make<RenderSettings>("RenderSettings", R"({"fog": true, "fogMode": "exponential",
      "fogDensity": 0.02, "ambientColor": "#404040"})");
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogMode, FogMode::kExponential);
  EXPECT_EQ(RenderSettings::Find(scene), &settings);
  EXPECT_EQ(&RenderSettings::Of(scene), &settings);
}

TEST_F(RenderComponentsTest, BadFieldsAreNamed) {
  SetMaterialLookup([](const std::string&) { return nullptr; });
  EXPECT_EQ(ErrorOf("MeshFilter", R"({"mesh": "box", "colour": 1})"), "colour: unknown field of MeshFilter");
  EXPECT_EQ(ErrorOf("MeshRenderer", R"({"material": "Assets/none.mat"})"),
            "material: no material \"Assets/none.mat\"");
  EXPECT_EQ(ErrorOf("MeshRenderer", R"({"material": 3})"),
            "material: expected a material key or an inline material object");
  EXPECT_EQ(ErrorOf("Camera", R"({"clearFlags": "sky"})"),
            "clearFlags: expected \"skybox\", \"color\", \"depth\" or \"nothing\"");
  EXPECT_EQ(ErrorOf("Camera", R"({"nearClipPlane": 5, "farClipPlane": 1})"),
            "farClipPlane: must be beyond nearClipPlane");
  EXPECT_EQ(ErrorOf("Camera", R"({"skybox": {"shader": "lit"}})"), "skybox: needs a skybox material");
  EXPECT_EQ(ErrorOf("Light", R"({"type": "point"})"), "type: only \"directional\" lights exist");
  EXPECT_EQ(ErrorOf("RenderSettings", R"({"fogStart": 50, "fogEnd": 10})"),
            "fogEnd: must be beyond fogStart");
}

TEST_F(RenderComponentsTest, WithoutALookupKeysAreFilesLoadedOnce) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("rollchain_lookup_" + std::to_string(::getpid()) + ".mat");
  std::ofstream(file) << R"({"color": [0, 0, 1]})";
  std::string fields = nlohmann::json{{"material", file.string()}}.dump();
  auto& a = Make<MeshRenderer>("MeshRenderer", fields.c_str());
  auto& b = Make<MeshRenderer>("MeshRenderer", fields.c_str());
  fs::remove(file);
  EXPECT_EQ(a.material(), b.material());
  EXPECT_EQ(a.color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(RenderComponentsTest, TheRegistryHoldsExactlyTheEnabledOnes) {
  auto& list = RenderRegistry::Global().renderers;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& a = scene.CreateObject("a", &parent);
  a.AddComponent<MeshRenderer>();
  MeshRenderer& b = scene.CreateObject("b").AddComponent<MeshRenderer>();
  MeshRenderer& c = scene.CreateObject("c").AddComponent<MeshRenderer>();
  EXPECT_EQ(list.items().size(), 3u);
  parent.SetActive(false);
  b.SetEnabled(false);
  EXPECT_EQ(list.items(), std::vector<MeshRenderer*>{&c});
  parent.SetActive(true);
  scene.DestroyImmediate(c.gameObject());
  EXPECT_EQ(list.items(), std::vector<MeshRenderer*>{a.GetComponent<MeshRenderer>()});
  {
    Scene other;  // torn down whole, without hooks
    other.CreateObject("x").AddComponent<MeshRenderer>();
    EXPECT_EQ(list.items().size(), 2u);
  }
  EXPECT_EQ(list.items().size(), 1u);
}

}  // namespace
}  // namespace engine
