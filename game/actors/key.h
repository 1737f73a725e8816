#pragma once
// A key: spins about world up; the ball takes it, it floats up and the player has one key more.
#include "engine/scene/component.h"

class Key : public engine::Component {
 public:
  std::string_view typeName() const override { return "Key"; }

  /// Gives the key a kinematic body.
  void Awake() override;
  /// The endless spin.
  void Start() override;
  /// The ball eats the key.
  void OnTriggerEnter(engine::Collider& other) override;

  void OnEated();
};
