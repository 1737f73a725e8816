#pragma once
// The finish gate after each level: open while its level is current, it ends the level when the
// ball rolls through, and reports how far the ball has come.
#include "engine/scene/component.h"
#include "game/core/event_center.h"
#include "game/core/node_path.h"

class FinishGateLogic : public engine::Component {
 public:
  std::string_view typeName() const override { return "FinishGateLogic"; }
  static const NodeBindings<FinishGateLogic>& Bindings();

  /// Finds its four parts and refreshes itself at every start of play.
  void Awake() override;
  void OnDestroy() override;
  /// Reports the run's progress while its level is current; fades the ring while the camera is
  /// close to it.
  void Update() override;
  /// The ball passes the gate: the level is won.
  void OnTriggerEnter(engine::Collider& other) override;

  engine::GameObject* _gateRing = nullptr;
  engine::GameObject* _blockCollider = nullptr;
  engine::GameObject* _throwParticle = nullptr;
  engine::GameObject* _triggerLine = nullptr;
  int level = 0;
  bool isCurrentLevel = false;

  /// Opens the gate when its level is the current one, closes it otherwise.
  void RefreshState();
  void ThisIsCurrentLevel();
  void NotCurrentLevel();
  void Win();

  /// Seconds the confetti plays before the level-passed screens open.
  static constexpr float kPassPause = 0.8f;
  /// The pause this gate's win asked for, once: 0 for a win that did not come through a gate.
  float TakePassPause();

  /// The ring is gone within kRingClear of the camera and whole beyond kRingWhole.
  static constexpr float kRingClear = 9.0f;
  static constexpr float kRingWhole = 15.0f;
  /// The ring's opacity now, 0 to 1.
  float ringFade() const { return ringFade_; }

 private:
  /// At the start of the next level the camera sits just behind the passed gate: its ring would
  /// frame the ball. It fades out while the camera is near, as a save point's ray does.
  void FadeRing();

  float passPause_ = 0.0f;
  float ringFade_ = 1.0f;
  bool ringShown_ = false;
  Subscriptions listeners_;  // ended in OnDestroy
};
