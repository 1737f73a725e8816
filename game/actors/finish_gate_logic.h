#pragma once
// The finish gate after each level: open while its level is current, it ends the level when the
// ball rolls through.
#include "engine/scene/component.h"

class FinishGateLogic : public engine::Component {
 public:
  std::string_view typeName() const override { return "FinishGateLogic"; }

  int level = 0;
  /// Opens the gate when its level is the current one, closes it otherwise.
  void RefreshState();
};
