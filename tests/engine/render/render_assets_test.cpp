/*
 * Checks materials, textures and meshes loaded by key through an AssetStore over a temporary
 * folder. Each test writes its files before it loads them; the loaders registered by the fixture
 * then parse them, and a material fetches its textures from the same store. A fault at any of
 * these steps is expected as an AssetError, whose text is compared.
 */
#include "engine/render/render_assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_error.h"
#include "engine/platform/temp_folder.h"

namespace engine {
namespace {

class RenderAssetsTest : public ::testing::Test {
 protected:
  RenderAssetsTest() : store(folder.path()) { RegisterRenderAssetLoaders(store); }
  // Keys contain slashes and an ofstream does not create folders, so the parents are made first.
  // The temporary stream closes at the end of its statement, which puts the text on disk before
  // any load.
  void Write(const std::string& key, const std::string& text) {
    std::filesystem::create_directories((folder / key).parent_path());
    std::ofstream(folder / key) << text;
  }
  void Png(const std::string& key, Image image) {
    std::filesystem::create_directories((folder / key).parent_path());
    image.SavePng((folder / key).string());
  }
  // Returning a text when nothing is thrown makes a missing fault fail the caller's comparison.
  // Exceptions of other types pass through and fail the test.
  static std::string ErrorOf(const std::function<void()>& load) {
    try {
      load();
    } catch (const AssetError& e) {
      return e.what();
    }
    return "no error";
  }

  // Must stay above the store, which is built from its path: members are initialised in order of
  // declaration and destroyed in reverse.
  testing_support::TempFolder folder;
  AssetStore store;
};

TEST_F(RenderAssetsTest, MaterialsLoadTheirTexturesByKeyOnce) {
  Image checker(2, 2, {255, 255, 255, 255});
  checker.Set(1, 0, {0, 0, 0, 255});
  Png("Assets/Tex/checker.png", checker);
  Write("Assets/Mat/floor.mat", R"({"texture": "Assets/Tex/checker.png", "tiling": [4, 4]})");
  Write("Assets/Mat/wall.mat", R"({"texture": "Assets/Tex/checker.png", "color": "#808080"})");
  auto floor = store.Load<Material>("Assets/Mat/floor.mat");
  auto wall = store.Load<Material>("Assets/Mat/wall.mat");
  ASSERT_NE(floor->texture, nullptr);
  // Equal pointers mean both materials hold the same texture object, not two copies of one image.
  EXPECT_EQ(floor->texture, wall->texture);
  EXPECT_EQ(floor->texture->image().At(1, 0), glm::u8vec4(0, 0, 0, 255));
  EXPECT_TRUE(floor->texture->options().mipmaps);
  EXPECT_EQ(floor->name, "Assets/Mat/floor.mat");
}

TEST_F(RenderAssetsTest, FaultsNameTheKeyAndThePlace) {
  Write("Assets/Mat/bad.mat", "{\n  \"shader\": \"lit\",\n  \"texture\": \"Assets/Tex/none.png\"\n}\n");
  EXPECT_EQ(ErrorOf([&] {
              store.Load<Material>("Assets/Mat/bad.mat");
            }).rfind("Assets/Mat/bad.mat:3:14: /texture: asset \"Assets/Tex/none.png\" not found", 0),
            0u);
  Write("Assets/Mesh/bad.obj", "v 0 0 0\nf 1 2 3\n");
  // The key appears twice because the store's prefix goes before the parser's own message, which
  // already names file and line.
  EXPECT_EQ(ErrorOf([&] { store.Load<Mesh>("Assets/Mesh/bad.obj"); }),
            "asset \"Assets/Mesh/bad.obj\": Assets/Mesh/bad.obj:2: face refers to a missing vertex: 2");
}

TEST_F(RenderAssetsTest, CubemapFacesMustBeSquareAndAlike) {
  for (const char* face : {"r", "l", "u", "d", "f"})
    Png(std::string("Assets/Sky/") + face + ".png", Image(4, 4));
  // Only this face is wrong, so the error must name it and not one of the five good ones.
  Png("Assets/Sky/b.png", Image(4, 2));
  Write("Assets/Sky/sky.mat",
        R"({"shader": "skybox", "cubemap": {"right": "Assets/Sky/r.png", "left": "Assets/Sky/l.png",
      "up": "Assets/Sky/u.png", "down": "Assets/Sky/d.png", "front": "Assets/Sky/f.png", "back": "Assets/Sky/b.png"}})");
  EXPECT_NE(ErrorOf([&] {
              store.Load<Material>("Assets/Sky/sky.mat");
            }).find("/cubemap/back: faces must be square and of one size"),
            std::string::npos);
  // New keys are used instead of rewriting the first files, so nothing kept from the failed load
  // can affect this one.
  Png("Assets/Sky/b2.png", Image(4, 4));
  Write("Assets/Sky/sky2.mat",
        R"({"shader": "skybox", "cubemap": {"right": "Assets/Sky/r.png", "left": "Assets/Sky/l.png",
      "up": "Assets/Sky/u.png", "down": "Assets/Sky/d.png", "front": "Assets/Sky/f.png", "back": "Assets/Sky/b2.png"}})");
  EXPECT_TRUE(store.Load<Material>("Assets/Sky/sky2.mat")->sky.hasCubemap());
}

}  // namespace
}  // namespace engine
