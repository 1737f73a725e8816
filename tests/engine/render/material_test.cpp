/*
 * Feeds small JSON materials to the parser and checks the fields, defaults and error texts that
 * come back. ParseMaterialText takes raw text plus a path, which becomes the material's name when
 * the JSON gives none and the prefix of its errors. ParseMaterial takes JSON that is already
 * parsed. Faults arrive as AssetError and are compared with a table of messages.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"

namespace engine {
namespace {

TEST(MaterialTest, ParsesEveryFieldOfALitMaterial) {
  auto m = ParseMaterialText(R"({
    "shader": "unlit", "color": "#FF800080", "emissive": [0.1, 0.2, 0.3], "tiling": [2, 3],
    "offset": [0.5, 0], "transparent": true, "doubleSided": true, "fog": false, "filter": "nearest",
    "wrap": "clamp", "uv": "object"
  })",
                             "Assets/coin.mat");
  EXPECT_EQ(m->shader, ShaderKind::kUnlit);
  EXPECT_EQ(m->name, "Assets/coin.mat");
  // Hex 80 is 128, so the channel is 128/255, about 0.502; the quotient is rounded, hence a
  // tolerance.
  EXPECT_NEAR(m->color.y, 128.0f / 255, 1e-6);
  EXPECT_NEAR(m->color.w, 128.0f / 255, 1e-6);
  EXPECT_EQ(m->emissive, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(m->tiling, glm::vec2(2, 3));
  EXPECT_EQ(m->offset, glm::vec2(0.5f, 0));
  EXPECT_TRUE(m->transparent && m->doubleSided && !m->fog);
  EXPECT_EQ(m->filter, TextureFilter::kNearest);
  EXPECT_EQ(m->wrap, TextureWrap::kClamp);
  EXPECT_EQ(m->uv, UvSpace::kObject);
  EXPECT_EQ(m->texture, nullptr);
}

TEST(MaterialTest, SkyboxWithTwoColoursMakesOneGradient) {
  auto m = ParseMaterial(nlohmann::json::parse(R"({
    "shader": "skybox", "name": "City", "top": [0, 0, 1], "bottom": [1, 1, 1], "sunColor": "#FFEECC", "sunSize": 2
  })"));
  EXPECT_EQ(m->shader, ShaderKind::kSkybox);
  EXPECT_EQ(m->name, "City");
  // No horizon is given, so it is the midpoint of top and bottom: (0+1)/2, (0+1)/2, (1+1)/2, with
  // alpha 1.
  EXPECT_EQ(m->sky.horizon, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
  EXPECT_TRUE(m->sky.sun);
  EXPECT_FALSE(m->sky.sunDirection.has_value());
  EXPECT_FALSE(m->sky.hasCubemap());
}

TEST(MaterialTest, FaultsPointIntoTheFile) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Line and column count from 1 and point at the value, not its key: in the first case the
  // bracket is column 12. A missing cubemap face has no value, so the path names the face while
  // the position is the cubemap object's.
  const Case cases[] = {
      {R"({"colour": [1, 0, 0]})", "x.mat:1:12: /colour: unknown field"},
      {R"({"color": "#12345"})",
       "x.mat:1:11: /color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\""},
      {R"({"color": [1, 0]})", "x.mat:1:11: /color: expected a colour"},
      {R"({"color": [1, 2, 0]})", "x.mat:1:15: /color/1: colour components run from 0 to 1"},
      {R"({"shader": "toon"})", "x.mat:1:12: /shader: \"toon\" is not one of \"lit\", \"unlit\", \"skybox\""},
      {R"({"transparent": "yes"})", "x.mat:1:17: /transparent: expected true or false, got string"},
      {R"({"tiling": [1, "a"]})", "x.mat:1:16: /tiling/1: expected a number, got string"},
      {R"({"texture": "missing.png"})", "x.mat:1:13: /texture: missing.png: cannot load image"},
      {R"({"shader": "skybox", "color": [1, 1, 1]})", "x.mat:1:31: /color: unknown field"},
      {R"({"shader": "skybox", "sunGlow": 2})", "x.mat:1:33: /sunGlow: must be from 0 to 1"},
      {R"({"shader": "skybox", "cubemap": {"right": "a.png"}})",
       "x.mat:1:33: /cubemap/left: all six faces are needed"},
      {R"([1, 2])", "x.mat:1:1: expected an object, got array"},
      {R"({"color": [1, 0, 0],})", "x.mat:1:21: syntax error"},
  };
  for (const Case& c : cases) {
    try {
      ParseMaterialText(c.json, "x.mat");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const AssetError& e) {
      // rfind from position 0 can match only at the start, so this is a prefix test: a message may
      // run on past the wanted text.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what() << "\n  wanted: " << c.error;
    }
  }
}

}  // namespace
}  // namespace engine
