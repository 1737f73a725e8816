#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(MaterialTest, ParsesEveryFieldOfALitMaterial) {
  auto m = ParseMaterial(nlohmann::json::parse(R"({
    "shader": "unlit", "color": "#FF800080", "emissive": [0.1, 0.2, 0.3], "tiling": [2, 3],
    "offset": [0.5, 0], "transparent": true, "doubleSided": true, "fog": false
  })"),
                         "coin.mat");
  EXPECT_EQ(m->shader, ShaderKind::kUnlit);
  EXPECT_EQ(m->name, "coin.mat");
  EXPECT_NEAR(m->color.y, 128.0f / 255, 1e-6);
  EXPECT_NEAR(m->color.w, 128.0f / 255, 1e-6);
  EXPECT_EQ(m->emissive, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(m->tiling, glm::vec2(2, 3));
  EXPECT_EQ(m->offset, glm::vec2(0.5f, 0));
  EXPECT_TRUE(m->transparent && m->doubleSided && !m->fog);
  EXPECT_EQ(m->texture, nullptr);
}

TEST(MaterialTest, SkyboxWithTwoColoursMakesOneGradient) {
  auto m = ParseMaterial(nlohmann::json::parse(R"({
    "shader": "skybox", "top": [0, 0, 1], "bottom": [1, 1, 1], "sunColor": "#FFEECC", "sunSize": 2
  })"),
                         "sky.mat");
  EXPECT_EQ(m->shader, ShaderKind::kSkybox);
  EXPECT_EQ(m->sky.horizon, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
  EXPECT_TRUE(m->sky.sun);
  EXPECT_FALSE(m->sky.sunDirection.has_value());
  EXPECT_FALSE(m->sky.hasCubemap());
}

TEST(MaterialTest, FaultsNameTheSourceAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"colour": [1, 0, 0]})", "x.mat: colour: unknown field of a material"},
      {R"({"color": "#12345"})", "x.mat: color: expected a colour"},
      {R"({"color": [1, 0]})", "x.mat: color: expected a colour"},
      {R"({"color": [1, 2, 0]})", "x.mat: color: colour components run from 0 to 1"},
      {R"({"shader": "toon"})", "x.mat: shader: unknown shader \"toon\""},
      {R"({"transparent": "yes"})", "x.mat: transparent: expected true or false"},
      {R"({"tiling": [1, "a"]})", "x.mat: tiling: expected a number"},
      {R"({"wrap": "mirror"})", "x.mat: wrap: expected \"repeat\" or \"clamp\""},
      {R"({"texture": "missing.png"})", "x.mat: texture: missing.png: cannot load image"},
      {R"({"shader": "skybox", "color": [1, 1, 1]})", "x.mat: color: unknown field of a skybox material"},
      {R"({"shader": "skybox", "sunGlow": 2})", "x.mat: sunGlow: must be from 0 to 1"},
      {R"({"shader": "skybox", "cubemap": {"right": "a.png"}})",
       "x.mat: cubemap.left: all six faces are needed"},
      {R"([1, 2])", "x.mat: a material: expected an object"},
  };
  for (const Case& c : cases) {
    try {
      ParseMaterial(nlohmann::json::parse(c.json), "x.mat");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << e.what() << "\n  wanted: " << c.error;
    }
  }
}

class MaterialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("rollchain_mat_" + std::to_string(::getpid()));
    fs::create_directories(dir / "textures");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

TEST_F(MaterialFileTest, TexturesAreFoundBesideTheFile) {
  Image checker(2, 2, {255, 255, 255, 255});
  checker.Set(1, 0, {0, 0, 0, 255});
  checker.SavePng((dir / "textures" / "checker.png").string());
  auto m =
      LoadMaterialFile(Write("floor.mat", R"({"texture": "textures/checker.png", "filter": "nearest"})"));
  ASSERT_NE(m->texture, nullptr);
  EXPECT_EQ(m->texture->width(), 2);
  EXPECT_EQ(m->texture->image().At(1, 0), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(m->texture->options().filter, TextureFilter::kNearest);
  EXPECT_EQ(m->texture->options().wrap, TextureWrap::kRepeat);
}

TEST_F(MaterialFileTest, BrokenJsonAndMissingFilesNameTheFile) {
  std::string path = Write("broken.mat", R"({"color": [1, 0, 0],})");
  EXPECT_THROW(
      try { LoadMaterialFile(path); } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        throw;
      },
      std::runtime_error);
  EXPECT_THROW(LoadMaterialFile((dir / "none.mat").string()), std::runtime_error);
}

TEST_F(MaterialFileTest, CubemapFacesMustBeSquareAndAlike) {
  for (const char* face : {"r", "l", "u", "d", "f"})
    Image(4, 4).SavePng((dir / (std::string(face) + ".png")).string());
  Image(4, 2).SavePng((dir / "b.png").string());
  std::string json = R"({"shader": "skybox", "cubemap": {"right": "r.png", "left": "l.png", "up": "u.png",
                         "down": "d.png", "front": "f.png", "back": "b.png"}})";
  try {
    LoadMaterialFile(Write("sky.mat", json));
    ADD_FAILURE() << "a 4x2 face was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cubemap.back: faces must be square and of one size"),
              std::string::npos);
  }
  Image(4, 4).SavePng((dir / "b.png").string());
  EXPECT_TRUE(LoadMaterialFile(Write("sky.mat", json))->sky.hasCubemap());
}

}  // namespace
}  // namespace engine
