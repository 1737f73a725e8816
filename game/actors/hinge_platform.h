#pragma once
// A platform hanging on a hinge from its mount, tilting freely under the ball's weight.
#include "engine/scene/component.h"
#include "game/core/node_path.h"

class HingePlatform : public engine::Component {
 public:
  std::string_view typeName() const override { return "HingePlatform"; }
  static const NodeBindings<HingePlatform>& Bindings();

  /// Builds the hinge: a kinematic mount, a free platform joined to it.
  void Awake() override;

  engine::GameObject* _mount = nullptr;
  engine::GameObject* _platformParent = nullptr;
};
