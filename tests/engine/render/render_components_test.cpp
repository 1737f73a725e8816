/*
 * Exercises the render components from JSON text to live objects. Make builds a component by type
 * name on a fresh scene object and feeds it parsed fields; ErrorOf does the same and turns a field
 * error into one comparable string. Asset keys resolve through a store rooted in a temporary
 * folder, so a test writes its files before deserializing whatever names them. The last test turns
 * to the global renderer list and how activity, enabling and destruction change it.
 */
#include "engine/render/render_components.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/prefab.h"
#include "engine/platform/temp_folder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class RenderComponentsTest : public ::testing::Test {
 protected:
  // The scene must be given the store before a component is deserialized, because asset keys in
  // the fields are loaded through that service.
  RenderComponentsTest() : store(folder.path()) {
    RegisterRenderComponents();
    RegisterRenderAssetLoaders(store);
    scene.SetService(&store);
  }
  // The parent folders are made first because an ofstream does not create them. The stream is a
  // temporary, closed at the end of its statement, so the file is complete before a later Load
  // reads it.
  void Write(const std::string& key, const std::string& text) {
    std::filesystem::create_directories((folder / key).parent_path());
    std::ofstream(folder / key) << text;
  }
  // T must be the class registered under the type name or a base of it, otherwise the reference
  // cast throws std::bad_cast. The result belongs to a scene object and is valid while that object
  // lives.
  template <class T>
  T& Make(const char* type, const char* fields) {
    Component* c = ComponentRegistry::Global().Create(type, scene.CreateObject(type));
    EXPECT_NE(c, nullptr) << type;
    c->Deserialize(nlohmann::json::parse(fields));
    return dynamic_cast<T&>(*c);
  }
  /// "<pointer>: <cause>" of the field error.
  std::string ErrorOf(const char* type, const char* fields) {
    // Casting to the Component base lets one helper serve all type names. Exceptions other than
    // FieldError pass through and fail the test.
    try {
      Make<Component>(type, fields);
    } catch (const FieldError& e) {
      return JsonPointerText(e.path()) + ": " + e.what();
    }
    return "no error";
  }

  // The store is built from the folder's path, so the folder comes first. Destruction runs
  // backwards: the scene goes before the store it points to, and the folder goes last.
  testing_support::TempFolder folder;
  AssetStore store;
  Scene scene;
};

TEST_F(RenderComponentsTest, PrefabFieldsReachTheComponents) {
  Write("Assets/MyGame/coin.mat", R"({"color": [1, 0.8, 0]})");
  Write("Assets/MyGame/gem.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");

  auto& filter = Make<MeshFilter>("MeshFilter", R"({"mesh": "cylinder", "radius": 0.4, "height": 0.1})");
  ASSERT_TRUE(filter.primitive().has_value());
  EXPECT_EQ(filter.primitive()->shape, PrimitiveShape::kCylinder);
  // Extents are half sizes, so a height of 0.1 gives 0.05.
  EXPECT_NEAR(filter.mesh()->bounds().extents().y, 0.05f, 1e-5);
  auto& gem = Make<MeshFilter>("MeshFilter", R"({"mesh": "Assets/MyGame/gem.obj"})");
  // Comparing pointers shows that a key loaded twice yields the same shared mesh.
  EXPECT_EQ(gem.mesh(), store.Load<Mesh>("Assets/MyGame/gem.obj"));

  auto& byKey =
      Make<MeshRenderer>("MeshRenderer", R"({"material": "Assets/MyGame/coin.mat", "castShadows": false})");
  EXPECT_EQ(byKey.material(), store.Load<Material>("Assets/MyGame/coin.mat"));
  EXPECT_FALSE(byKey.castShadows);
  auto& inline_ =
      Make<MeshRenderer>("MeshRenderer", R"({"material": {"shader": "unlit"}, "color": "#00FF0080"})");
  EXPECT_EQ(inline_.material()->shader, ShaderKind::kUnlit);
  // The last two hex digits are alpha: 80 is 128, giving 128/255 or about 0.502.
  EXPECT_EQ(inline_.color(), glm::vec4(0, 1, 0, 128.0f / 255));
  EXPECT_TRUE(inline_.transparent());                  // its colour's alpha blends it
  EXPECT_EQ(inline_.material()->color, glm::vec4(1));  // the material itself is untouched

  auto& camera = Make<Camera>("Camera", R"({"fieldOfView": 45, "clearFlags": "color", "depth": 2,
      "cullingMask": ["Default", "Studio"], "targetTexture": {"width": 256, "height": 128},
      "skybox": {"shader": "skybox", "top": [0, 0, 1]}})");
  EXPECT_EQ(camera.fieldOfView, 45);
  EXPECT_EQ(camera.clearFlags, CameraClear::kColor);
  // Layer names turn into bits of the mask, with Default at bit 0.
  EXPECT_EQ(camera.cullingMask, (1u << 0) | (1u << layers::NameToLayer("Studio")));
  ASSERT_NE(camera.targetTexture, nullptr);
  EXPECT_EQ(camera.targetTexture->width(), 256);
  // A colour written with three components gets an alpha of 1.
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
  EXPECT_EQ(ErrorOf("MeshFilter", R"({"mesh": "box", "colour": 1})"), "/colour: unknown field");
  // A search with rfind from position 0 returns 0 only if the text starts with the prefix, which
  // leaves the rest of the message free to vary.
  EXPECT_EQ(ErrorOf("MeshFilter", R"({"mesh": "Assets/none.obj"})")
                .rfind("/mesh: asset \"Assets/none.obj\" not found", 0),
            0u);
  EXPECT_EQ(ErrorOf("MeshRenderer", R"({"material": 3})"),
            "/material: expected a material key or an inline material, got number");
  // The pointer goes down to the offending array element: 2 at index 0 of the colour.
  EXPECT_EQ(ErrorOf("MeshRenderer", R"({"material": {"color": [2, 0, 0]}})"),
            "/material/color/0: colour components run from 0 to 1");
  EXPECT_EQ(ErrorOf("Camera", R"({"clearFlags": "sky"})"),
            "/clearFlags: \"sky\" is not one of \"skybox\", \"color\", \"depth\", \"nothing\"");
  EXPECT_EQ(ErrorOf("Camera", R"({"nearClipPlane": 5, "farClipPlane": 1})"),
            "/farClipPlane: must be beyond nearClipPlane");
  EXPECT_EQ(ErrorOf("Camera", R"({"targetTexture": {"width": 0}})"),
            "/targetTexture/width: sizes run from 1 to 8192");
  EXPECT_EQ(ErrorOf("Camera", R"({"skybox": {"shader": "lit"}})"), "/skybox: needs a skybox material");
  EXPECT_EQ(ErrorOf("Light", R"({"type": "point"})"), "/type: \"point\" is not one of \"directional\"");
  EXPECT_EQ(ErrorOf("RenderSettings", R"({"fogStart": 50, "fogEnd": 10})"),
            "/fogEnd: must be beyond fogStart");
  // This stays last because it takes the store away from the scene for the rest of the test.
  scene.SetService<AssetStore>(nullptr);
  EXPECT_EQ(ErrorOf("MeshRenderer", R"({"material": "Assets/coin.mat"})"),
            "/material: no asset store to load \"Assets/coin.mat\" from");
}

TEST_F(RenderComponentsTest, PrefabLoadsPointBadRenderFieldsToTheirLine) {
  Write("Assets/p.prefab", R"({
  "name": "Coin",
  "components": [
    { "type": "MeshFilter", "mesh": "cylinder" },
    { "type": "MeshRenderer", "material": { "texture": "Assets/none.png" } }
  ]
})");
  try {
    store.Load<Prefab>("Assets/p.prefab");
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "Assets/p.prefab:5:56: /components/1/material/texture: asset \"Assets/none.png\"", 0),
              0u)
        << e.what();
  }
}

TEST_F(RenderComponentsTest, TheRegistryHoldsExactlyTheEnabledOnes) {
  // The list is global, so the counts below hold only if no renderer is left over from elsewhere.
  auto& list = RenderRegistry::Global().renderers;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& a = scene.CreateObject("a", &parent);
  a.AddComponent<MeshRenderer>();
  MeshRenderer& b = scene.CreateObject("b").AddComponent<MeshRenderer>();
  MeshRenderer& c = scene.CreateObject("c").AddComponent<MeshRenderer>();
  EXPECT_EQ(list.items().size(), 3u);
  parent.SetActive(false);
  b.SetEnabled(false);
  // Object a drops out through its inactive parent and b through its own flag, which leaves c.
  EXPECT_EQ(list.items(), std::vector<MeshRenderer*>{&c});
  parent.SetActive(true);
  scene.DestroyImmediate(c.gameObject());
  // Reactivating the parent brings a back, b is still disabled, and c is gone at once.
  EXPECT_EQ(list.items(), std::vector<MeshRenderer*>{a.GetComponent<MeshRenderer>()});
  {
    Scene other;  // torn down whole, without hooks
    other.CreateObject("x").AddComponent<MeshRenderer>();
    // The two are a and the renderer in the other scene, since both scenes share the list.
    EXPECT_EQ(list.items().size(), 2u);
  }
  EXPECT_EQ(list.items().size(), 1u);
}

}  // namespace
}  // namespace engine
