#pragma once
// Keeps its object upright on a tilting parent: only the parent's turn about the vertical is kept.
#include "engine/core/object.h"
#include "engine/scene/component.h"

class FixCar : public engine::Component {
 public:
  std::string_view typeName() const override { return "FixCar"; }

  /// Takes the parent.
  void Start() override;
  /// Stays upright.
  void Update() override;

  engine::Ref<engine::GameObject> transParent;
};
