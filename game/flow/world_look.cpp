/*
 * Gives levels and sky the look of the world a level belongs to. DressLevel works once on each
 * placed piece: it swaps materials for the world's variants, then adds decorative shapes to
 * bridges and cannons. WorldLook works over time: Update watches the current level's world, eases
 * the shown atmosphere towards it and has Apply write the result to the scene's render settings
 * and sun. The two meet only in WorldMgr, so a piece wears its own level's world while the sky
 * follows the current level.
 */
#include "game/flow/world_look.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/math/euler.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_translator.h"
#include "game/actors/feedback_fx.h"
#include "game/core/game_events.h"
#include "game/core/res_manager.h"
#include "game/flow/game_flow_mgr.h"
#include "game/flow/level_data.h"
#include "game/flow/level_load_mgr.h"

namespace {

/// Loaded variants by key; null for a key with no file, so it is not looked for again.
class WorldMaterials : public Singleton<WorldMaterials> {
 public:
  std::map<std::string, std::shared_ptr<const engine::Material>> byKey;

 private:
  friend class Singleton<WorldMaterials>;
  WorldMaterials() = default;
};

constexpr const char* kMaterials = "Assets/MyGame/Materials/";

/// The material of `key`, loaded once; null when there is no such file or it cannot be read.
std::shared_ptr<const engine::Material> CachedMaterial(const std::string& key) {
  auto& cache = WorldMaterials::Instance().byKey;
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  std::shared_ptr<const engine::Material> m;
  try {
    engine::AssetStore& store = ResManager::Instance().store();
    if (std::filesystem::exists(store.Resolve(key))) m = store.Load<engine::Material>(key);
  } catch (const std::exception&) {
    // A material that cannot be read leaves the look as it was.
  }
  // Reached after a failed read as well, so a damaged file is tried only once.
  cache.emplace(key, m);
  return m;
}

std::shared_ptr<const engine::Material> PlainMaterial(const std::string& name) {
  return CachedMaterial(kMaterials + name + ".mat");
}

// Position and angles are local to `parent`. Only a mesh filter and a renderer are added, no
// collider, so these shapes are for show.
engine::GameObject& Shape(engine::GameObject& parent, const char* name, engine::PrimitiveDesc desc,
                          const std::string& material, glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
  engine::GameObject& o = parent.scene().CreateObject(name, &parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  o.AddComponent<engine::MeshFilter>().SetPrimitive(desc);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.SetMaterial(PlainMaterial(material));
  return o;
}

engine::PrimitiveDesc Cylinder(float radius, float height, int segments = 16) {
  engine::PrimitiveDesc d;
  d.shape = engine::PrimitiveShape::kCylinder;
  d.radius = radius;
  d.height = height;
  d.segments = segments;
  return d;
}

engine::PrimitiveDesc Box(glm::vec3 size) {
  engine::PrimitiveDesc d;
  d.size = size;
  return d;
}

engine::PrimitiveDesc Torus(float radius, float tube) {
  engine::PrimitiveDesc d;
  d.shape = engine::PrimitiveShape::kTorus;
  d.radius = radius;
  d.tube = tube;
  d.segments = 20;
  d.rings = 6;
  return d;
}

/// The deck's size from its box, or a bridge's usual one.
glm::vec3 DeckSize(engine::GameObject& bridge) {
  // Each step may fail: no deck child, no filter, or a filter without a primitive. All of them end
  // at the usual size below.
  if (engine::GameObject* deck = bridge.FindChild("Deck"))
    if (auto* filter = deck->GetComponent<engine::MeshFilter>())
      if (filter->primitive()) return filter->primitive()->size;
  return {5.0f, 0.4f, 5.0f};
}

/// An axle along the bridge's turning axis (its local x, through its origin) under the deck, with
/// a diamond pivot under each end: the point it tips about shows.
void Fulcrum(engine::GameObject& parent, glm::vec3 deck, glm::vec3 position, glm::quat rotation) {
  engine::GameObject& f = parent.scene().CreateObject("Fulcrum", &parent);
  f.transform().SetLocalPosition(position);
  f.transform().SetLocalRotation(rotation);
  // For the usual deck of 5 x 0.4 x 5, half is 2.5 and y is -0.62. The axle is 6 long and so
  // reaches 3 to each side, the pivots sit at 2.2 and the caps at 2.7. The 90 degrees about z lay
  // the cylinders along x; the 45 about x stand the pivot boxes on an edge.
  float half = deck.x * 0.5f;
  const float y = -deck.y - 0.22f;
  Shape(f, "Axle", Cylinder(0.16f, deck.x + 1.0f, 12), "Fulcrum", {0, y, 0}, {0, 0, 90});
  for (float side : {-1.0f, 1.0f}) {
    Shape(f, "Pivot", Box({0.3f, 0.55f, 0.55f}), "FulcrumCap", {side * (half - 0.3f), y - 0.12f, 0},
          {45, 0, 0});
    Shape(f, "Cap", Cylinder(0.24f, 0.12f, 12), "FulcrumCap", {side * (half + 0.2f), y, 0}, {0, 0, 90});
  }
}

/// A gold muzzle ring, a dark bore and a round breech on the barrel: a cannon, not a post.
void CannonShapes(engine::GameObject& spawner) {
  engine::GameObject* barrel = spawner.FindChild("Barrel");
  float radius = 0.55f, height = 1.4f;
  glm::vec3 at{0, 0, -0.4f};
  if (barrel) {
    at = barrel->transform().localPosition();
    if (auto* filter = barrel->GetComponent<engine::MeshFilter>(); filter && filter->primitive()) {
      radius = filter->primitive()->radius;
      height = filter->primitive()->height;
    }
  }
  // The barrel is taken to lie along z with `at` as its middle. With the fallback numbers the
  // front is at -0.4 + 0.7 = 0.3 and the back at -1.1. The bore's centre lies 0.02 past the front,
  // half its thickness, so its disc starts just where the barrel ends.
  const float front = at.z + height * 0.5f, back = at.z - height * 0.5f;
  Shape(spawner, "Muzzle", Torus(radius, radius * 0.26f), "CannonMuzzle", {at.x, at.y, front}, {90, 0, 0});
  Shape(spawner, "Bore", Cylinder(radius * 0.68f, 0.04f, 16), "CannonBore", {at.x, at.y, front + 0.02f},
        {90, 0, 0});
  Shape(spawner, "Band", Torus(radius, radius * 0.12f), "CannonMuzzle", {at.x, at.y, at.z - height * 0.1f},
        {90, 0, 0});
  engine::PrimitiveDesc ball;
  ball.shape = engine::PrimitiveShape::kSphere;
  ball.radius = radius * 1.05f;
  ball.segments = 16;
  ball.rings = 8;
  // The breech takes the barrel's present material, which DressLevel may already have swapped for
  // the world's variant, so the two match.
  Shape(spawner, "Breech", ball, "Cannon", {at.x, at.y, back})
      .GetComponent<engine::MeshRenderer>()
      ->SetMaterial(barrel ? barrel->GetComponent<engine::MeshRenderer>()->material()
                           : PlainMaterial("Cannon"));
}

/// A gold line along the turning axis on the deck's top, tipping with it: the player sees from
/// above the line the bridge turns about.
void AxisLine(engine::GameObject& body, glm::vec3 deck) {
  // At 0.02 thick and centred at 0.012, the line spans 0.002 to 0.022 and so stays clear of the
  // deck's surface instead of sharing a plane with it.
  engine::GameObject& line =
      Shape(body, "AxisLine", Box({deck.x, 0.02f, 0.3f}), "FulcrumCap", {0, 0.012f, 0});
  line.GetComponent<engine::MeshRenderer>()->castShadows = false;
}

void AddShapes(engine::GameObject& root) {
  // Gathered first and worked on afterwards, because a balance bridge's fulcrum is added to the
  // root itself and would change the child list during the loop.
  std::vector<engine::GameObject*> bridges, cannons;
  for (const auto& child : root.children()) {
    if (child->name() == "Balance Platform" || child->name() == "Hinge Platform")
      bridges.push_back(child.get());
    if (child->name() == "Object Spawner") cannons.push_back(child.get());
  }
  for (engine::GameObject* bridge : bridges) {
    if (bridge->name() == "Hinge Platform") {
      // The hinge's root stays put; its deck turns below it.
      engine::GameObject* deck = bridge->FindChild("PlatformParent");
      glm::vec3 size = deck ? DeckSize(*deck) : DeckSize(*bridge);
      Fulcrum(*bridge, size, glm::vec3(0), glm::quat(1, 0, 0, 0));
      if (deck) AxisLine(*deck, size);
    } else {
      // The balance bridge is the turning body itself: its fulcrum stands beside it in the level.
      glm::vec3 size = DeckSize(*bridge);
      Fulcrum(root, size, bridge->transform().localPosition(), bridge->transform().localRotation());
      AxisLine(*bridge, size);
    }
  }
  for (engine::GameObject* cannon : cannons) CannonShapes(*cannon);
}

engine::Light* SunOf(engine::Scene& scene) {
  // The registry spans scenes, so lights are matched by scene; the first match is taken as the
  // sun.
  for (engine::Light* light : engine::RenderRegistry::Global().lights.items())
    if (&light->scene() == &scene) return light;
  return nullptr;
}

}  // namespace

std::shared_ptr<const engine::Material> WorldMaterial(const WorldInfo& world, const std::string& name) {
  // The name becomes a file name, so one that is empty or holds a slash or a dot is turned away
  // before the disk is asked. Null tells the caller to keep the material it has.
  if (name.empty() || name.find_first_of("/.") != std::string::npos) return nullptr;
  return CachedMaterial(kWorldMaterialsFolder + world.key + "/" + name + ".mat");
}

// Call it once per instance: AddShapes does not look for shapes added earlier and would double
// them. A level without a world gets neither variants nor shapes.
void DressLevel(engine::GameObject& piece, int levelId) {
  const WorldInfo* world = WorldMgr::Instance().WorldOf(levelId);
  if (!world) return;
  std::vector<engine::MeshRenderer*> renderers;
  piece.GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* renderer : renderers) {
    const auto& material = renderer->material();
    if (!material) continue;
    if (auto variant = WorldMaterial(*world, material->name)) renderer->SetMaterial(variant);
  }
  // After the swap, so the added shapes are not among the renderers gathered above and keep the
  // materials they were made with.
  AddShapes(piece);
}

WorldLook& WorldLook::Install(engine::Scene& scene) {
  engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
  // Sits on the render settings' own object because Apply looks for the settings there. A second
  // call returns the component already installed.
  if (auto* look = settings.gameObject().GetComponent<WorldLook>()) return *look;
  return settings.gameObject().AddComponent<WorldLook>();
}

void WorldLook::Awake() {
  listeners_ += EventCenter::AddListener(GameEvents::BeginGame, CallBack<>(this, &WorldLook::OnBeginGame));
}

// The callback is bound to this component, so the subscription must not outlive it.
void WorldLook::OnDestroy() { listeners_.Clear(); }

void WorldLook::Update() {
  const WorldInfo* world = WorldMgr::Instance().WorldOf(GameFlowMgr::Instance()._currentLevel());
  if (!world) return;
  if (world->key != worldKey_) {
    if (worldKey_.empty()) {
      // The first world is simply there: the boot's sky never shows in play.
      shown_ = world->atmosphere;
      blend_ = 1.0f;
    } else {
      // Starts from what is on screen, not from the last target, so a world change in the middle
      // of a blend causes no jump.
      from_ = shown_;
      blend_ = 0.0f;
    }
    to_ = world->atmosphere;
    worldKey_ = world->key;
  } else if (blend_ >= 1.0f && sky_) {
    // Nothing left to change. The test of sky_ keeps Update going until Apply has found the render
    // settings once.
    return;
  }
  if (blend_ < 1.0f) {
    // Capped at exactly 1, so the last step has t = 1 and the next frame can take the early
    // return. Before that the easing bends the pace: a blend of 0.25 gives 0.0625 * 2.5, about
    // 0.16, and 0.5 gives 0.5.
    blend_ = std::min(1.0f, blend_ + scene().time().deltaTime / kBlendSeconds);
    float t = blend_ * blend_ * (3.0f - 2.0f * blend_);  // eases in and out
    shown_ = WorldAtmosphere::Blend(from_, to_, t);
  } else {
    shown_ = to_;
  }
  Apply();
}

void WorldLook::Apply() {
  engine::RenderSettings* settings = gameObject().GetComponent<engine::RenderSettings>();
  if (!settings) return;
  // Made once and then changed in place. It is a copy, so the material the settings held before is
  // left untouched.
  if (!sky_) {
    // The boot's skybox stays the starting point: a cubemap or a sun size it set is kept.
    sky_ = settings->skybox ? std::make_shared<engine::Material>(*settings->skybox)
                            : engine::Material::Skybox(engine::SkyboxLook{});
    sky_->shader = engine::ShaderKind::kSkybox;
    sky_->sky.sun = true;
  }
  engine::SkyboxLook& sky = sky_->sky;
  sky.top = glm::vec4(shown_.skyTop, 1.0f);
  sky.horizon = glm::vec4(shown_.skyHorizon, 1.0f);
  sky.bottom = glm::vec4(shown_.skyBottom, 1.0f);
  sky.sunColor = shown_.sunColor;
  sky.sunDirection = shown_.sunDisc;
  settings->skybox = sky_;
  settings->fogColor = shown_.fogColor;
  settings->fogStart = shown_.fogStart;
  settings->fogEnd = shown_.fogEnd;
  settings->ambientColor = shown_.ambient;
  // The light has its own direction, apart from the disc drawn in the sky. It looks the way its
  // rays travel, away from the sun, hence the minus sign.
  if (engine::Light* sun = SunOf(scene())) {
    sun->color = shown_.sunColor;
    sun->intensity = shown_.sunIntensity;
    sun->transform().SetRotation(engine::math::LookRotation(-shown_.towardsSun));
  }
}

void WorldLook::OnBeginGame() {
  const int level = GameFlowMgr::Instance()._currentLevel();
  const WorldInfo* world = WorldMgr::Instance().WorldOf(level);
  // Only the first level of a world is announced, also when the levels come round again under
  // higher ids. The game begins anew on a restart too, and announcedLevel_ keeps the name from
  // showing twice in a row for one level.
  if (!world || WorldMgr::CycleLevel(level) != world->firstLevel || level == announcedLevel_) return;
  announcedLevel_ = level;
  engine::GameObject* ball = GameFlowMgr::Instance()._playerBall.get();
  LevelData* current = LevelLoadMgr::Instance().FindCurrentLevel();
  if (!ball || !current) return;
  glm::vec3 face = current->bornFace;
  face.y = 0.0f;
  // A facing that points straight up or down has no length left once flattened, and normalizing it
  // would divide by zero: (0, 1, 0) becomes (0, 0, 0) and falls back to (0, 0, 1).
  face = glm::length(face) > 1e-3f ? glm::normalize(face) : glm::vec3(0, 0, 1);
  feedback::WorldName(scene(), ball->transform().position() + face * kNameAhead + glm::vec3(0, kNameUp, 0),
                      engine::ui::TranslateText(world->nameZh), kNameHeight, kNameSeconds);
}
