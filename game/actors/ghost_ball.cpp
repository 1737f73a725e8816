/*
 * Shows a recorded run as a translucent ball beside the current one. LateUpdate advances a
 * RunWatcher, asks GhostSource for the path of the watched level and places the object where that
 * path is at the same level time. With no run being timed, or no position for that time, the model
 * is hidden.
 */
#include "game/actors/ghost_ball.h"

#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "game/replay/ghost_path.h"

namespace {
// See-through and glowing a little, so it reads as no ball of the shop; a guide amber, a best blue.
std::shared_ptr<engine::Material> Look(glm::vec4 color, glm::vec3 glow) {
  auto material = engine::Material::Lit(color);
  material->emissive = glow;
  return material;
}
}  // namespace

GhostBall& GhostBall::Install(engine::Scene& scene) {
  return scene.CreateObject("Ghost").AddComponent<GhostBall>();
}

void GhostBall::Awake() {
  clock_ = std::make_unique<RunWatcher>();
  // The model is a child so that hiding it doesn't deactivate this component, whose LateUpdate
  // must keep the clock going.
  model_ = &scene().CreateObject("model", &gameObject());
  engine::PrimitiveDesc sphere;
  sphere.shape = engine::PrimitiveShape::kSphere;
  sphere.radius = kRadius;
  sphere.segments = 32;
  sphere.rings = 16;
  model_->AddComponent<engine::MeshFilter>().SetPrimitive(sphere);
  auto& look = model_->AddComponent<engine::MeshRenderer>();
  look.SetMaterial(Look({0.55f, 0.85f, 1.0f, 0.45f}, {0.2f, 0.3f, 0.35f}));
  guideLook_ = Look({1.0f, 0.6f, 0.15f, 0.5f}, {0.35f, 0.2f, 0.05f});
  // The renderer starts with the best-run look, and keeping its material lets LateUpdate switch
  // back to it after a guide.
  bestLook_ = look.material();
  look.castShadows = false;
  model_->SetActive(false);
}

void GhostBall::LateUpdate() {
  double time = scene().time().time;
  // The clock has to take in this frame before it is asked for the level time. A negative answer
  // means there is no run to follow.
  clock_->AfterFrame(++frame_, time);
  double levelTime = clock_->LevelTime(time);
  std::optional<glm::vec3> at;
  GhostSource::Kind kind = GhostSource::Kind::None;
  if (levelTime >= 0.0) {
    GhostSource::Path path = GhostSource::Instance().For(clock_->level());
    at = GhostPositionAt(path.points, levelTime);
    // The kind is taken only with a position, so kind() is None whenever nothing is to be drawn.
    if (at) kind = path.kind;
  }
  if (kind != kind_ && kind != GhostSource::Kind::None)
    model_->GetComponent<engine::MeshRenderer>()->SetMaterial(kind == GhostSource::Kind::Guide ? guideLook_
                                                                                               : bestLook_);
  kind_ = kind;
  if (model_->activeSelf() != at.has_value()) model_->SetActive(at.has_value());
  if (at) transform().SetPosition(*at);
}

// Also false when the ghost object itself is inactive, not just its model.
bool GhostBall::shown() const { return model_->activeInHierarchy(); }
