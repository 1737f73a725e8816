/*
 * Boots whole games at chosen start levels and checks that what the player sees follows the world
 * the current level belongs to: materials, added shapes, sky, fog, sun, the world's name and the
 * gate rings. A test calls Boot first, because the helpers read the scene and the singletons that
 * the boot fills. It then steps frames or seconds and compares the live render settings, lights,
 * texts and renderers with the WorldInfo tables. Expected values come from those tables, so
 * retuning a world's colours needs no change here as long as neighbouring worlds stay distinct.
 */
#include "game/flow/world_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/fx/effects.h"
#include "engine/fx/effects_view.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "flow_world.h"
#include "game/data/game_data.h"

namespace flow_test {
namespace {

// Derives from the plain gtest fixture, not FlowTest, because these tests choose their start level
// and one of them boots twice. The pointer is null until Boot runs.
struct WorldLookTest : ::testing::Test {
  std::unique_ptr<testing_support::GameWorld> world;

  // Returns once every level whose creation has started exists, so tests can look up the following
  // levels as well. The ASSERT leaves only this function: after a timeout the test records a
  // failure and still carries on.
  void Boot(int level) {
    testing_support::GameWorldOptions options;
    options.startLevel = level;
    // The old game has to be gone before the next is built. Assignment alone would construct the
    // new world first, leaving two alive at once over the same singletons.
    world.reset();
    world = std::make_unique<testing_support::GameWorld>(options);
    ASSERT_TRUE(world->StepUntil([] {
      return LevelLoadMgr::Instance().levels.size() == LevelLoadMgr::Instance().loadedLevels.size();
    }));
  }
  // A wrong count is only recorded as a failure; with no WorldLook at all, at(0) throws and ends
  // the test there.
  WorldLook& Look() {
    auto looks = world->scene().FindObjectsOfType<WorldLook>();
    EXPECT_EQ(looks.size(), 1u);
    return *looks.at(0);
  }
  static const WorldInfo& World(int level) {
    const WorldInfo* w = WorldMgr::Instance().WorldOf(level);
    EXPECT_NE(w, nullptr) << level;
    return *w;
  }
  static engine::GameObject& LevelRoot(int id) {
    return LevelLoadMgr::Instance().levels.at(id)->gameObject();
  }
  static std::vector<engine::MeshRenderer*> Renderers(engine::GameObject& root) {
    std::vector<engine::MeshRenderer*> out;
    root.GetComponentsInChildren(out, true);
    return out;
  }
  // The light registry is global, so a light counts only if it belongs to this game's scene.
  engine::Light& Sun() {
    for (engine::Light* light : engine::RenderRegistry::Global().lights.items())
      if (&light->scene() == &world->scene()) return *light;
    throw std::runtime_error("no sun");
  }
  static void ExpectColour(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_LT(glm::distance(got, want), 1e-4f) << what;
  }
};

// Level 10 is the last of its world and 11 the first of the next, so levels of both looks stand in
// one scene. Colouring them all by the current level would fail here.
TEST_F(WorldLookTest, EachLevelWearsItsOwnWorldsMaterialsAcrossABorder) {
  Boot(10);
  const WorldInfo& meadow = World(10);
  const WorldInfo& desert = World(11);
  ASSERT_NE(meadow.key, desert.key);
  for (int id : {10, 11, 12}) {
    const WorldInfo& w = World(id);
    int ground = 0;
    for (engine::MeshRenderer* r : Renderers(LevelRoot(id))) {
      // No piece keeps a role material its world has a variant of.
      const std::string& name = r->material()->name;
      // The lookup uses the name of the material already worn, so a world's variant must keep the
      // name of the role it replaces. Materials without a variant in this world are skipped.
      auto variant = WorldMaterial(w, name);
      if (!variant) continue;
      EXPECT_EQ(r->material(), variant) << id << " " << name;
      ground += name == "Ground";
    }
    // Without this count the loop would also pass if no piece had matched a variant.
    EXPECT_GT(ground, 0) << "level " << id << " has ground of its world";
  }
  EXPECT_NE(WorldMaterial(meadow, "Ground"), WorldMaterial(desert, "Ground"));
  // The gates take the world of the level they end.
  for (FinishGateLogic* gate : world->scene().FindObjectsOfType<FinishGateLogic>(true)) {
    engine::GameObject* floor = gate->gameObject().FindChild("Terrain Normal")->FindChild("Block");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetComponent<engine::MeshRenderer>()->material(),
              WorldMaterial(World(gate->level), "GateFloor"));
  }
}

// Dresses a small level made by hand, holding just the names and parts that DressLevel is expected
// to react to, so the shapes it adds can be counted exactly.
TEST_F(WorldLookTest, BridgesGetAFulcrumAndTheCannonAMuzzleThatTouchNothing) {
  Boot(1);
  engine::Scene& scene = world->scene();
  engine::GameObject& root = scene.CreateObject("level");
  engine::GameObject& balance = scene.CreateObject("Balance Platform", &root);
  balance.transform().SetLocalPosition({1, 2, 3});
  // The balance bridge's deck is a mesh of known size, 6 by 0.4 by 5, and the bridge sits off the
  // origin at (1, 2, 3) so that a fulcrum left at the root's origin would be noticed.
  scene.CreateObject("Deck", &balance).AddComponent<engine::MeshFilter>().SetPrimitive([] {
    engine::PrimitiveDesc d;
    d.size = {6, 0.4f, 5};
    return d;
  }());
  engine::GameObject& hinge = scene.CreateObject("Hinge Platform", &root);
  scene.CreateObject("PlatformParent", &hinge);
  engine::GameObject& cannon = scene.CreateObject("Object Spawner", &root);
  scene.CreateObject("Barrel", &cannon).AddComponent<engine::MeshRenderer>();
  DressLevel(root, 20);

  // Counts direct children only, which is what tells a fulcrum beside the bridge from one inside
  // it.
  auto fulcrums = [&](engine::GameObject& parent) {
    return std::count_if(parent.children().begin(), parent.children().end(),
                         [](const auto& c) { return c->name() == "Fulcrum"; });
  };
  // The balance bridge turns as a whole, so its fulcrum stands beside it, where it stands.
  EXPECT_EQ(fulcrums(root), 1);
  // A fulcrum parented to the balance bridge would tilt along with it.
  EXPECT_EQ(fulcrums(balance), 0);
  EXPECT_EQ(fulcrums(hinge), 1);
  // The turning decks carry the line they turn about.
  EXPECT_NE(balance.FindChild("AxisLine"), nullptr);
  EXPECT_NE(hinge.FindChild("PlatformParent")->FindChild("AxisLine"), nullptr);
  EXPECT_EQ(root.FindChild("Fulcrum")->transform().position(), balance.transform().position());
  EXPECT_NE(cannon.FindChild("Muzzle"), nullptr);
  EXPECT_NE(cannon.FindChild("Bore"), nullptr);
  std::vector<engine::Collider*> colliders;
  root.GetComponentsInChildren(colliders, true);
  EXPECT_TRUE(colliders.empty()) << "shapes are looks only";
  // Their materials come from the shipped files, not the white fallback.
  for (engine::MeshRenderer* r : Renderers(*root.FindChild("Fulcrum"))) {
    // rfind with position 0 is a prefix test: the name has to start with "Fulcrum", and anything
    // may follow.
    EXPECT_EQ(r->material()->name.rfind("Fulcrum", 0), 0u) << r->gameObject().name();
  }
  EXPECT_EQ(cannon.FindChild("Muzzle")->GetComponent<engine::MeshRenderer>()->material()->name,
            "CannonMuzzle");
}

// Changes only curLevel and lets WorldLook notice it. The checks fall at 0.5 s, inside the
// one-second blend, and at 1.1 s, after it, when the values must equal the new world's.
TEST_F(WorldLookTest, CrossingIntoANewWorldBlendsSkyFogAndSunOverASecond) {
  Boot(10);
  world->StepFrames(2);
  WorldLook& look = Look();
  const WorldAtmosphere& meadow = World(10).atmosphere;
  const WorldAtmosphere& desert = World(11).atmosphere;
  auto* settings = engine::RenderSettings::Find(world->scene());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(look.worldKey(), World(10).key);
  ExpectColour(settings->fogColor, meadow.fogColor, "the first world is there at once");
  ExpectColour(glm::vec3(settings->skybox->sky.top), meadow.skyTop, "sky");

  GameData::Instance().data.curLevel = 11;
  world->StepSeconds(0.5f);
  // Halfway: every part of the look lies strictly between the two worlds.
  for (auto [got, from, to] : {std::tuple{settings->fogColor, meadow.fogColor, desert.fogColor},
                               std::tuple{glm::vec3(settings->skybox->sky.top), meadow.skyTop, desert.skyTop},
                               std::tuple{Sun().color, meadow.sunColor, desert.sunColor}}) {
    // Each colour must have left both ends by more than 5% of the distance between them. With ends
    // 0.4 apart that is over 0.02 from either. Two worlds sharing a colour would fail, since 0 is
    // not greater than 0.
    EXPECT_GT(glm::distance(got, from), 0.05f * glm::distance(from, to));
    EXPECT_GT(glm::distance(got, to), 0.05f * glm::distance(from, to));
  }
  EXPECT_GT(settings->fogEnd, std::min(meadow.fogEnd, desert.fogEnd));
  EXPECT_LT(settings->fogEnd, std::max(meadow.fogEnd, desert.fogEnd));

  world->StepSeconds(0.6f);
  ExpectColour(settings->fogColor, desert.fogColor, "fog");
  ExpectColour(glm::vec3(settings->skybox->sky.top), desert.skyTop, "sky");
  ExpectColour(settings->ambientColor, desert.ambient, "ambient");
  ExpectColour(Sun().color, desert.sunColor, "sun");
  EXPECT_NEAR(settings->fogEnd, desert.fogEnd, 1e-3f);
  // The light's direction is the way it shines, hence the minus sign before the vector towards the
  // sun.
  EXPECT_LT(glm::distance(Sun().direction(), -desert.towardsSun), 1e-3f);
}

// Level 11 opens its world and level 12 does not. The text is read after one frame, once BeginGame
// has started the run.
TEST_F(WorldLookTest, TheFirstLevelOfAWorldShowsItsNameOnceAsItsRunStarts) {
  auto names = [](engine::Scene& scene) {
    std::vector<std::string> out;
    if (auto* fx = scene.service<engine::fx::Effects>())
      for (const auto& t : fx->texts().texts()) out.push_back(t.text);
    return out;
  };
  Boot(11);
  GameFlowMgr::Instance().BeginGame(false);
  world->Frame();
  EXPECT_EQ(names(world->scene()), std::vector<std::string>{World(11).nameZh});
  EXPECT_EQ(Look().announcedLevel(), 11);
  // Another start of the same level (after a fall) does not show it again.
  world->StepSeconds(WorldLook::kNameSeconds + 0.5f);
  // The wait before this outlasts the first label, so any text found after the restart would be a
  // second showing.
  GameFlowMgr::Instance().Ready();
  GameFlowMgr::Instance().BeginGame(false);
  world->Frame();
  EXPECT_TRUE(names(world->scene()).empty());

  Boot(12);
  GameFlowMgr::Instance().BeginGame(false);
  world->Frame();
  EXPECT_TRUE(names(world->scene()).empty()) << "not the first level of its world";
}

TEST_F(WorldLookTest, ThePassedGatesRingFadesWhileTheCameraSitsBehindIt) {
  Boot(1);
  // One call may not be enough to leave level 1, so the loop below repeats it until the current
  // level changes.
  GameFlowMgr::Instance().OnJumpLevelNode();
  while (GameFlowMgr::Instance()._currentLevel() == 1) GameFlowMgr::Instance().OnJumpLevelNode();
  world->StepSeconds(0.5f);
  // The run starts: the passed gate closes and its ring comes back, right in front of the camera.
  GameFlowMgr::Instance().BeginGame(false);
  world->Frame();
  FinishGateLogic* passed = nullptr;
  for (FinishGateLogic* gate : world->scene().FindObjectsOfType<FinishGateLogic>(true))
    if (gate->level == 1) passed = gate;
  ASSERT_NE(passed, nullptr);
  ASSERT_TRUE(passed->_gateRing->activeSelf());
  // Checked on the very first frame of the run, so a fade that started from 1 and worked down
  // would fail.
  EXPECT_EQ(passed->ringFade(), 0.0f) << "it never shows whole first";
  EXPECT_FALSE(passed->_gateRing->GetComponent<engine::MeshRenderer>()->enabled()) << "not drawn at all";
  // A gate further on, far from the camera, keeps its ring whole.
  for (FinishGateLogic* gate : world->scene().FindObjectsOfType<FinishGateLogic>(true))
    if (gate->level >= 3) {
      EXPECT_EQ(gate->ringFade(), 1.0f) << gate->level;
    }
}

// One live label supplies the height and anchor, and every world's two names are then laid out and
// measured against the view at that depth.
TEST_F(WorldLookTest, EveryWorldsNameFitsAcrossThePortraitViewInBothLanguages) {
  auto font = engine::ui::Font::Default();
  ASSERT_NE(font, nullptr);
  Boot(11);
  GameFlowMgr::Instance().BeginGame(false);
  world->Frame();
  auto* fx = world->scene().service<engine::fx::Effects>();
  ASSERT_TRUE(fx && fx->texts().alive() == 1);
  const engine::fx::FloatText& label = fx->texts().texts()[0];
  const engine::Camera* camera = engine::Camera::Main(world->scene());
  ASSERT_NE(camera, nullptr);
  // As the effects view draws it: the text's picture, outline included, at its height in the
  // world, swollen at its birth, seen from where the camera stands as the run starts.
  const float depth = glm::dot(label.anchor - camera->transform().position(), camera->transform().forward());
  // The field of view is vertical and in degrees. At depth 10 and 60 degrees the view is 11.55
  // high and 6.50 wide, so a name must stay under 5.98.
  const float viewHeight = 2.0f * depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float viewWidth = viewHeight * 540.0f / 960.0f;  // the same share at 1080x1920
  for (const WorldInfo& w : WorldMgr::Instance().Worlds())
    for (const std::string& name : {w.nameZh, w.nameEn}) {
      engine::ui::TextLayoutSettings settings;
      settings.pixelSize = engine::fx::EffectsView::kTextPixels;
      settings.style = engine::ui::FontStyle::Bold;
      auto layout = engine::ui::LayOutText(*font, {engine::ui::TextRun{name, glm::vec4(1)}}, settings);
      auto picture = engine::ui::RenderText(*font, layout);
      const int rim = 2 * (engine::fx::EffectsView::kTextPixels / 14);
      const float aspect = float(picture.width + rim) / float(picture.height + rim);
      // The 1.3 is the swelling at birth, when the label is widest; the 0.92 below keeps 8% of the
      // width free.
      const float width = label.height * 1.3f * aspect;
      EXPECT_LT(width, 0.92f * viewWidth) << name << " is " << width << " of " << viewWidth << " units";
    }
}

}  // namespace
}  // namespace flow_test
