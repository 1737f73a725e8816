#pragma once
// The heart above a save point: spins; the ball takes it for one life more.
#include "engine/scene/component.h"

class Heart : public engine::Component {
 public:
  std::string_view typeName() const override { return "Heart"; }

  /// A kinematic body of its own, so its trigger is not taken for the save point's.
  void Awake() override;
  /// The endless spin.
  void Start() override;
  /// The ball collects it.
  void OnTriggerEnter(engine::Collider& other) override;
};
