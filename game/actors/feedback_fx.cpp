/*
 * Plays short visual effects for game events. Install creates the Effects service and the view
 * that draws it; CoinPicked, Confetti and FallFade look the service up on each call and do nothing
 * without it. StrikeShake goes to the camera rig instead. The reducedMotion setting thins out the
 * confetti and switches shake and fade off entirely.
 */
#include "game/actors/feedback_fx.h"

#include "engine/fx/effects.h"
#include "engine/fx/effects_view.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/camera_ctrl.h"
#include "game/services/game_settings.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tools.h"

namespace feedback {
namespace {

constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kPaleGold{1.0f, 0.95f, 0.6f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLabelGold{1.0f, 0.9f, 0.2f, 1.0f};

engine::fx::Effects* EffectsOf(engine::Scene& scene) { return scene.service<engine::fx::Effects>(); }

}  // namespace

void Install(engine::Scene& scene) {
  // The service itself marks the setup as done, so a repeated call adds no second layer.
  if (EffectsOf(scene)) return;
  engine::GameObject& holder = scene.CreateObject("Effects");
  // The holder outlives scene loads, so the effects stay available after a change of scene.
  scene.DontDestroyOnLoad(holder);
  holder.AddComponent<engine::fx::Effects>();
  // Under the lowest layer of pages, first of its children: every page draws above it.
  engine::ui::RectTransform* bottom = UIManager::Instance().GetTargetWindowRoot(UIWindowType::Bottom);
  if (!bottom) return;
  engine::GameObject& view = scene.CreateObject("EffectsView");
  UITools::AddChildToTarget(&bottom->transform(), &view.transform(), true, true);
  view.transform().SetSiblingIndex(0);
  UITools::FillInCanvas(&view.AddComponent<engine::ui::RectTransform>());
  view.AddComponent<engine::fx::EffectsView>();
}

void CoinPicked(engine::Scene& scene, glm::vec3 at) {
  engine::fx::Effects* fx = EffectsOf(scene);
  if (!fx) return;
  engine::fx::BurstDef sparks;
  sparks.count = 14;
  sparks.spreadDegrees = 70.0f;
  sparks.speedMin = 2.5f;
  sparks.speedMax = 5.0f;
  sparks.sizeMin = 0.16f;
  sparks.sizeMax = 0.3f;
  sparks.colors = {kGold, kPaleGold, kWhite};
  fx->Burst(sparks, at);
  // The text is fixed and not read from the payout, so it has to be changed together with the
  // coin's value. The label starts 0.9 above the sparks so they don't cover it.
  fx->FloatUp({.text = "+10",
               .anchor = at + glm::vec3(0, 0.9f, 0),
               .color = kLabelGold,
               .height = 0.8f,
               .rise = 1.6f,
               .life = 0.9f});
}

void Confetti(engine::Scene& scene, glm::vec3 at) {
  engine::fx::Effects* fx = EffectsOf(scene);
  if (!fx) return;
  engine::fx::BurstDef paper;
  paper.count = 120;
  paper.spreadDegrees = 45.0f;
  paper.speedMin = 6.0f;
  paper.speedMax = 11.0f;
  paper.lifeMin = 1.4f;
  paper.lifeMax = 2.2f;
  paper.sizeMin = 0.25f;
  paper.sizeMax = 0.4f;
  paper.gravity = 6.0f;
  paper.drag = 1.2f;
  paper.spinMax = 9.0f;
  paper.shape = engine::fx::ParticleShape::kPaper;
  if (GameSettings::Current().game.reducedMotion) {
    // Fewer pieces, thrown lower and slower, turning gently: a celebration, not a storm.
    paper.count = 40;
    paper.speedMin = 3.0f;
    paper.speedMax = 5.0f;
    paper.spinMax = 2.0f;
  }
  paper.colors = {{0.95f, 0.26f, 0.33f, 1}, {0.2f, 0.65f, 0.95f, 1}, {1.0f, 0.82f, 0.2f, 1},
                  {0.35f, 0.85f, 0.4f, 1},  {0.75f, 0.4f, 0.95f, 1}, kWhite};
  // Two cannons at the gate's posts, thrown up and inwards.
  for (float side : {-1.0f, 1.0f}) {
    // The left cannon (side -1) stands at x - 2 and leans towards +x, the right one mirrors it.
    // 0.35 sideways to 1 up is a lean of about 19 degrees, and spreadDegrees scatters the pieces
    // around that.
    paper.direction = {-side * 0.35f, 1.0f, 0.0f};
    fx->Burst(paper, at + glm::vec3(side * 2.0f, 0.5f, 0.0f));
  }
}

void StrikeShake(engine::Scene& scene) {
  if (GameSettings::Current().game.reducedMotion) return;
  // The rig is found by name, so renaming "CameraHolder" would silently end the shake; a scene
  // without it is simply skipped.
  engine::GameObject* rig = scene.Find("CameraHolder");
  // This only starts the shake; CameraCtrl::Update applies it and takes it off again frame by
  // frame.
  if (CameraCtrl* ctrl = rig ? rig->GetComponent<CameraCtrl>() : nullptr) ctrl->shake.Kick(0.25f, 0.25f);
}

void FallFade(engine::Scene& scene) {
  if (GameSettings::Current().game.reducedMotion) return;
  if (engine::fx::Effects* fx = EffectsOf(scene)) fx->Flash({0.05f, 0.05f, 0.1f, 0.75f}, 0.6f);
}

}  // namespace feedback
