#include "engine/fx/effects.h"

#include <gtest/gtest.h>

#include "engine/fx/effects_view.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::fx {
namespace {

// The real canvas and frame loop, a camera at the origin looking along +z and the effects drawn
// by a view that covers the canvas.
struct EffectsScene : ui::testing::UiScene {
  EffectsScene() {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    effects = &scene.CreateObject("Effects").AddComponent<Effects>();
    GameObject& viewObject = Add("EffectsView", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    view = &viewObject.AddComponent<EffectsView>();
    Frame();
  }
  Effects* effects = nullptr;
  EffectsView* view = nullptr;
};

TEST(EffectsTest, OffersItselfToTheSceneOnlyWhileEnabled) {
  EffectsScene s;
  EXPECT_EQ(s.scene.service<Effects>(), s.effects);
  BurstDef def;
  s.effects->Burst(def, {0, 0, 5});
  s.effects->gameObject().SetActive(false);
  EXPECT_EQ(s.scene.service<Effects>(), nullptr);
  EXPECT_TRUE(s.effects->idle()) << "a disabled layer keeps nothing alive";
}

TEST(EffectsTest, ABurstIsDrawnWhereTheCameraSeesItAndLeavesNothingBehind) {
  EffectsScene s;
  BurstDef def;
  def.count = 10;
  def.speedMin = def.speedMax = 0.0f;
  def.gravity = 0.0f;
  s.effects->Burst(def, {0, 0, 10});
  s.effects->FloatUp({.text = "+10", .anchor = {0, 0, 10}, .rise = 0.0f, .life = 0.5f});
  s.Frame();
  // Ten sparks and the label, all around the middle of the 1080 x 1920 window.
  ASSERT_EQ(s.painter.quads.size(), 11u);
  for (const ui::UiQuad& q : s.painter.quads) {
    glm::vec2 c = (q.min + q.max) * 0.5f;
    EXPECT_NEAR(c.x, 540.0f, 30.0f);
    EXPECT_NEAR(c.y, 960.0f, 30.0f);
  }
  for (int i = 0; i < 40; ++i) s.Frame();  // two thirds of a second: past every life
  EXPECT_TRUE(s.effects->idle());
  EXPECT_TRUE(s.painter.quads.empty());
  s.scene.DestroyImmediate(s.view->gameObject());
  EXPECT_EQ(s.painter.liveTextures(), 0) << "the spark and label textures go with the view";
}

TEST(EffectsTest, WhatIsBehindTheCameraIsNotDrawn) {
  EffectsScene s;
  BurstDef def;
  def.speedMin = def.speedMax = 0.0f;
  s.effects->Burst(def, {0, 0, -5});
  s.Frame();
  EXPECT_TRUE(s.painter.quads.empty());
  EXPECT_FALSE(s.effects->idle());
}

}  // namespace
}  // namespace engine::fx

namespace engine::fx {
namespace {

TEST(EffectsTest, AFlashCoversTheViewAndIsGoneAfterItsDuration) {
  EffectsScene s;
  s.effects->Flash({0, 0, 0, 0.5f}, 0.5f);
  s.Frame();
  ASSERT_EQ(s.painter.quads.size(), 1u);
  EXPECT_EQ(s.painter.quads[0].min, glm::vec2(0, 0));
  EXPECT_EQ(s.painter.quads[0].max, glm::vec2(1080, 1920));
  EXPECT_GT(s.painter.quads[0].color.w, 0.0f);
  for (int i = 0; i < 30; ++i) s.Frame();
  EXPECT_TRUE(s.effects->idle());
  EXPECT_TRUE(s.painter.quads.empty());
}

}  // namespace
}  // namespace engine::fx
