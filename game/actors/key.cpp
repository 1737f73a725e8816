/*
 * Spins a key and, when the ball touches it, plays a sound, raises the key by 2 units in half a
 * second, then destroys it and adds it to GameData.
 */
#include "game/actors/key.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/actor_util.h"
#include "game/data/game_data.h"
#include "game/services/sound_manager.h"

void Key::Awake() { KinematicBody(gameObject()); }

void Key::Start() {
  if (auto* tweens = scene().service<engine::TweenManager>())
    tweens->Rotate(transform(), {0, 360, 0}, 1, engine::RotateMode::WorldAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

void Key::OnTriggerEnter(engine::Collider& other) {
  if (IsPlayer(other)) OnEated();
}

void Key::OnEated() {
  SoundManager::Instance().PlayTouchKey();
  auto* tweens = scene().service<engine::TweenManager>();
  if (!tweens) return;
  // The key is counted when the rise completes, not at the touch. AddKey works on the GameData
  // singleton and uses nothing of this object, so it can follow the Destroy.
  tweens->MoveY(transform(), transform().position().y + 2, 0.5f).SetLink(*this).OnComplete([this] {
    scene().Destroy(gameObject());
    GameData::Instance().AddKey();
  });
}
