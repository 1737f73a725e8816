#pragma once
// A level coin: spins in place; when the ball touches it, it pays 10 level coins, jumps up and
// drops back while riding along with the ball, then disappears.
#include "engine/scene/component.h"
#include "engine/tasks/routine.h"
#include "game/core/node_path.h"

class Coin : public engine::Component {
 public:
  std::string_view typeName() const override { return "Coin"; }
  static const NodeBindings<Coin>& Bindings();

  /// Binds the visible coin and gives the coin a kinematic body.
  void Awake() override;
  /// Spins; once collected, sticks to the ball.
  void Update() override;
  /// The ball starts the collect routine, once.
  void OnTriggerEnter(engine::Collider& other) override;

  float speed = 100;  // degrees per second about the coin's own up axis
  float upSpeed = 6;  // units per second of the rise and the fall
  bool worked = false;
  engine::GameObject* _container = nullptr;

 private:
  engine::Routine Collect();
};
