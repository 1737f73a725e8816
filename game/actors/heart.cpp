/*
 * Spins a heart and, when the ball touches it, adds a life, lets the heart rise and destroys it.
 * The spin and the rise are separate tweens on one transform, one turning it and one moving it.
 */
#include "game/actors/heart.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/actor_util.h"
#include "game/core/event_center.h"
#include "game/core/ui_event.h"
#include "game/data/game_data.h"

void Heart::Awake() { KinematicBody(gameObject()); }

void Heart::Start() {
  if (auto* tweens = scene().service<engine::TweenManager>())
    tweens->Rotate(transform(), {0, 360, 0}, 1, engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void Heart::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  GameData::Instance().AddLife();
  // Sent after AddLife, so listeners that read the life count get the new one.
  EventCenter::Broadcast(UIEvent::UpdateHpSphere);
  // The callback uses this, so the tween is linked to the component's life.
  if (auto* tweens = scene().service<engine::TweenManager>())
    tweens->MoveY(transform(), transform().position().y + 1.5f, 0.5f).SetLink(*this).OnComplete([this] {
      scene().Destroy(gameObject());
    });
}
