#pragma once
// The component on the ball's visual model: its rolled look per game state, the fall check and the
// loss of a life, the hold after a win.
#include "engine/scene/component.h"

class BallRotationFix : public engine::Component {
 public:
  std::string_view typeName() const override { return "BallRotationFix"; }
};
