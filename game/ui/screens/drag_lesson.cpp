#include "game/ui/screens/drag_lesson.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/geometric.hpp>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/actors/camera_ctrl.h"
#include "game/data/game_data.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tools.h"

namespace {

constexpr glm::vec2 kStart{0.0f,
                           -270.0f};  // from the canvas's centre: at the ball, clear of the labels below
constexpr glm::vec2 kHandSize{200.0f, 250.0f};
// Serves as the glove's pivot, about (0.45, 0.91), so moving and scaling the glove keep the
// fingertip, not the middle of the picture, on the given point.
constexpr glm::vec2 kFingertip{58.0f / 128.0f, 1.0f - 14.0f / 160.0f};  // of the glove sprite

// Eases from 0 to 1 with no jolt at either end and holds outside that range, so a phase can pass
// in raw time: 0 before its start, 1 after its end. At 0.25 it gives 0.0625 * 2.5, about 0.16.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

engine::ui::RectTransform& Part(engine::Scene& scene, const char* name, engine::GameObject& parent,
                                glm::vec2 size, glm::vec2 pivot) {
  engine::GameObject& o = scene.CreateObject(name, &parent);
  auto& rect = o.AddComponent<engine::ui::RectTransform>();
  // Anchored to the middle of a parent that fills the canvas, so later positions are offsets from
  // the canvas's centre, as kStart is.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  return rect;
}

engine::ui::Image& Picture(engine::ui::RectTransform& rect, const char* sprite, glm::vec4 color) {
  auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
  // A scene without assets (a bare test scene) gets a plain hand-sized box instead.
  if (auto* store = rect.scene().service<engine::AssetStore>()) {
    try {
      if (!store->HasLoader<engine::ui::Sprite>()) engine::ui::RegisterSpriteLoader(*store);
      image.SetSprite(store->Load<engine::ui::Sprite>(sprite));
    } catch (const std::exception& e) {
      // A sprite that fails to load costs only its picture: the image stays in place and the
      // lesson runs on.
      engine::Log(std::string("DragLesson: ") + e.what());
    }
  }
  image.SetColor(color);
  image.SetRaycastTarget(false);  // the starting tap must reach the game through it
  return image;
}

}  // namespace

DragLesson& DragLesson::Install(engine::Scene& scene) {
  // A lesson already in the scene is handed back as it is, so repeated calls do not stack up
  // hands.
  if (auto* found = scene.FindObjectOfType<DragLesson>(true)) return *found;
  engine::GameObject& object = scene.CreateObject("DragLesson");
  if (engine::ui::RectTransform* top = UIManager::Instance().GetTargetWindowRoot(UIWindowType::Top)) {
    UITools::AddChildToTarget(&top->transform(), &object.transform(), true, true);
    object.transform().SetSiblingIndex(0);  // under the top bar
  }
  UITools::FillInCanvas(&object.AddComponent<engine::ui::RectTransform>());
  return object.AddComponent<DragLesson>();
}

void DragLesson::Awake() {
  engine::Scene& s = scene();
  engine::GameObject& visual = s.CreateObject("Hand", &gameObject());
  UITools::FillInCanvas(&visual.AddComponent<engine::ui::RectTransform>());
  // The parts are made back to front: trail, ring, glove. The trail's pivot is the middle of its
  // lower edge, so added height grows upward from the starting point.
  trail_ = &Part(s, "Trail", visual, {60.0f, 0.0f}, {0.5f, 0.0f});
  trailImage_ = &Picture(*trail_, "Assets/MyGame/UI/pill.png", {1, 1, 1, 0});
  trailImage_->SetType(engine::ui::Image::Type::Sliced);
  trailImage_->SetBorder({32, 32, 32, 32});
  ring_ = &Part(s, "Press", visual, {110.0f, 110.0f}, {0.5f, 0.5f});
  ringImage_ = &Picture(*ring_, "Assets/MyGame/UI/ring.png", {1, 1, 1, 0});
  hand_ = &Part(s, "Glove", visual, kHandSize, kFingertip);
  handImage_ = &Picture(*hand_, "Assets/MyGame/UI/hand.png", {1, 1, 1, 0});
  visual.SetActive(false);
  visual_ = engine::Ref<engine::GameObject>(&visual);
}

engine::Prefs& DragLesson::prefs() const { return prefs_ ? *prefs_ : engine::Prefs::Global(); }

bool DragLesson::learnt() const { return learntNow_ || prefs().GetInt(kPrefsKey, 0) != 0; }

bool DragLesson::showing() const { return visual_ && visual_->activeSelf(); }

bool DragLesson::WantsToShow() {
  if (learnt() || GameData::Instance().data.curLevel != 1) return false;
  // The rig is looked up by name until it is found and then kept; while there is none, the lesson
  // stays hidden and the next call searches again.
  if (!rig_) {
    engine::GameObject* holder = scene().Find("CameraHolder");
    CameraCtrl* ctrl = holder ? holder->GetComponent<CameraCtrl>() : nullptr;
    if (!ctrl) return false;
    rig_ = engine::Ref<CameraCtrl>(ctrl);
  }
  // The pause page's layer lies under the lesson's: the hand waits until it closes.
  if (UIManager::Instance().isOpen(UIName::PausePanel)) return false;
  GamePlayState state = rig_->state();
  return state == GamePlayState::Ready || state == GamePlayState::Playing;
}

void DragLesson::WatchForDrag() {
  const engine::Input* input = scene().service<engine::Input>();
  if (!input) return;
  // Any drag teaches it, the keys' and the stick's too, but those only in a run: on the menu
  // they move between its buttons. A press on a button is no drag.
  if (!input->GetMouseButton(0) && rig_->state() != GamePlayState::Playing) {
    pressed_ = false;
    return;
  }
  if (input->GetDragDown() && !(input->GetMouseButtonDown(0) && input->IsPointerOverUi())) {
    pressed_ = true;
    pressAt_ = input->dragPosition();
  }
  if (pressed_ && input->GetDrag() && glm::distance(input->dragPosition(), pressAt_) >= kDragPixels) {
    learntNow_ = true;
    prefs().SetInt(kPrefsKey, 1);
  }
  if (!input->GetDrag()) pressed_ = false;
}

void DragLesson::Update() {
  if (!visual_) return;
  bool show = WantsToShow();
  if (show) WatchForDrag();
  // Asked again because WatchForDrag may have just noted the drag; the hand then goes away in this
  // same frame.
  show = show && !learnt();
  if (show != visual_->activeSelf()) {
    visual_->SetActive(show);
    // Restarted at each switch, so a hand that comes back begins with the glove coming down, not
    // halfway through the slide.
    clock_ = 0.0f;
  }
  if (!show) return;
  clock_ = std::fmod(clock_ + scene().time().deltaTime, kCycle);
  Animate(clock_);
}

void DragLesson::Animate(float t) {
  // 0 – 0.3 s the glove comes down onto the screen, 0.3 – 1.1 s it slides up pressed,
  // 1.1 – 1.4 s it lets go and lifts away; then a breath before the next showing.
  float appear = Smooth(t / 0.3f);
  float slide = Smooth((t - 0.3f) / 0.8f);
  float lift = Smooth((t - 1.1f) / 0.3f);
  bool pressed = t >= 0.3f && t < 1.1f;
  float alpha = appear * (1.0f - lift);
  // The glove shrinks from 1.15 to 0.95 as it comes down and grows back to 1.15 as it lifts, which
  // reads as nearing and leaving the screen.
  float scale = 1.15f - 0.2f * appear + 0.2f * lift;

  // Halfway through the slide, at t = 0.7, slide is 0.5 and the tip stands at -270 + 200 = -70.
  glm::vec2 tip = kStart + glm::vec2(0.0f, kSlide * slide);
  hand_->SetAnchoredPosition(tip);
  hand_->transform().SetLocalScale(glm::vec3(scale));
  handImage_->SetColor({1, 1, 1, alpha});

  float press = pressed ? Smooth((t - 0.3f) / 0.15f) : 0.0f;
  ring_->SetAnchoredPosition(tip);
  ring_->transform().SetLocalScale(glm::vec3(0.6f + 0.4f * press));
  // Nothing shows before contact at 0.3 s; the ring then comes up with the press over 0.15 s, and
  // after 1.1 s it fades with the lifting glove.
  ringImage_->SetColor(
      {1, 1, 1, 0.85f * (pressed ? press : 1.0f - lift) * appear * (t >= 0.3f ? 1.0f : 0.0f)});

  trail_->SetAnchoredPosition(kStart);
  // Reaches 30 units past the fingertip and is never shorter than its width of 60: with the tip
  // 200 up it is 230 high.
  trail_->SetSizeDelta({60.0f, std::max(60.0f, tip.y - kStart.y + 30.0f)});
  trailImage_->SetColor({0.85f, 0.93f, 1.0f, 0.55f * (t >= 0.3f ? 1.0f : 0.0f) * (1.0f - lift)});
}
