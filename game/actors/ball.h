#pragma once
// The component on the ball's root: counts open contacts (the landing flag) and plays the impact
// and rolling sounds.
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

class Ball : public engine::Component {
 public:
  std::string_view typeName() const override { return "Ball"; }

  engine::Rigidbody* rb = nullptr;
  int touchCount = 0;
  bool isLand() const { return touchCount > 0; }
};
