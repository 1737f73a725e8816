/*
 * Reads two points and a duration from the asset, then hands the whole motion to one endless tween
 * in Start.
 */
#include "game/actors/moving_platform.h"

#include "engine/assets/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

void MovingPlatform::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("oldPosition", oldPosition);
  f.Read("targetPosition", targetPosition);
  f.Read("time", time);
  f.Finish();
}

void MovingPlatform::Start() {
  // The body is optional; interpolation smooths its drawn motion between physics steps.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>())
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  auto* tweens = scene().service<engine::TweenManager>();
  if (!tweens) return;
  // Yoyo replays the path backwards, so a full round trip takes twice time: 6 seconds for a time
  // of 3.
  tweens->LocalPath(transform(), {oldPosition, targetPosition}, time)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
