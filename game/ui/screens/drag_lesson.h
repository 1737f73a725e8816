#pragma once
// The first-run lesson: on level 1, until the player's first drag, a glove shows the move that
// rolls the ball (press, slide up, release) over and over. Once the player has dragged, the
// preferences remember it and it never shows again. No words: the hand is the whole lesson.
//
// It reads the game's state from the camera rig and the level from the record, and writes only
// its own preferences key; it takes no pointer input from anyone.
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Prefs;
class Scene;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class CameraCtrl;

class DragLesson : public engine::Component {
 public:
  static constexpr std::string_view kPrefsKey = "DragLessonDone";
  /// Seconds of one showing of the move.
  static constexpr float kCycle = 1.8f;
  /// How far (window pixels) a held pointer must travel to count as the player's drag.
  static constexpr float kDragPixels = 40.0f;
  /// Canvas units the hand slides up.
  static constexpr float kSlide = 400.0f;

  std::string_view typeName() const override { return "DragLesson"; }

  /// Puts the lesson over the in-run screens, once per scene; returns it.
  static DragLesson& Install(engine::Scene& scene);

  /// Builds the hand, its press ring and its trail.
  void Awake() override;
  /// Shows, animates or hides the hand and watches for the first drag.
  void Update() override;

  /// Already learnt (by this player, on this device).
  bool learnt() const;
  /// Whether the hand is up now.
  bool showing() const;
  /// The preferences it remembers in; the process's own unless set.
  void SetPrefs(engine::Prefs* prefs) { prefs_ = prefs; }

 private:
  engine::Prefs& prefs() const;
  bool WantsToShow();
  void WatchForDrag();
  void Animate(float t);

  engine::Prefs* prefs_ = nullptr;
  engine::Ref<engine::GameObject> visual_;
  engine::ui::RectTransform* hand_ = nullptr;
  engine::ui::Image* handImage_ = nullptr;
  engine::ui::RectTransform* ring_ = nullptr;
  engine::ui::Image* ringImage_ = nullptr;
  engine::ui::RectTransform* trail_ = nullptr;
  engine::ui::Image* trailImage_ = nullptr;
  engine::Ref<CameraCtrl> rig_;
  float clock_ = 0.0f;
  bool pressed_ = false;
  glm::vec2 pressAt_{0.0f};
  bool learntNow_ = false;  // remembered here too, should the preferences fail to write
};
