#include "game/actors/hammer.h"

#include "engine/assets/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/actors/strike_shake.h"

void Hammer::Deserialize(const nlohmann::json& fields) {
  engine::FieldReader f(fields);
  f.Read("angle", angle);
  f.Read("time", time);
  f.Read("type", type);
  f.Finish();
}

void Hammer::Awake() {
  rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  gameObject().AddComponent<StrikeShake>();
}

void Hammer::Start() {
  auto* tweens = scene().service<engine::TweenManager>();
  if (!tweens) return;
  // The tweens write the transform, which moves the body through it with each physics step.
  constexpr auto kOwnAxes = engine::RotateMode::LocalAxisAdd;
  switch (type) {
    case 0:  // from one end of the swing to the other and back
      transform().RotateLocal(angle);
      tweens->Rotate(transform(), -2.0f * angle, time, kOwnAxes)
          .SetEase(engine::Ease::InOutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
      break;
    case 1:
      tweens->Rotate(transform(), angle, time, kOwnAxes).SetEase(engine::Ease::Linear).SetLoops(-1);
      break;
    case 2:  // the way back replays the curve reversed: slow near the start on both ways
      tweens->Rotate(transform(), angle, time, kOwnAxes)
          .SetEase(engine::Ease::InCirc)
          .SetLoops(-1, engine::LoopType::Yoyo);
      break;
    default:
      break;
  }
}
