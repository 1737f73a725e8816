/*
 * Reads the motion's settings from the asset, then builds one endless sequence of wait, move and
 * wait in Start. Nothing here runs per frame.
 */
#include "game/actors/moving_platform_delay.h"

#include "engine/assets/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

void MovingPlatformDelay::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("oldPosition", oldPosition);
  f.Read("targetPosition", targetPosition);
  f.Read("time", time);
  f.Read("delay", delay);
  f.Read("stay", stay);
  f.Finish();
}

void MovingPlatformDelay::Start() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>())
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  auto* tweens = scene().service<engine::TweenManager>();
  if (!tweens) return;
  engine::Transform* parent = transform().parent();
  // Move works in world space, so the parent-space target is converted, once: a parent that moves
  // later does not carry the target along. With delay 1, time 2 and stay 0.5, each pass lasts 3.5
  // seconds and the round trip 7.
  glm::vec3 target = parent ? parent->TransformPoint(targetPosition) : targetPosition;
  // Played backwards too, so the waits mirror: 2 × stay at the far end, 2 × delay at home.
  tweens->CreateSequence()
      .AppendInterval(delay)
      .Append(tweens->Move(transform(), target, time).SetEase(engine::Ease::InOutQuad))
      .AppendInterval(stay)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(*this);
}
