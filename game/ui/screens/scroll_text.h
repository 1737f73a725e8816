#pragma once
// The marquee: a pill rising from the lower part of the screen to a target height, then gone.
// Never blocks taps.
#include <string_view>

#include "game/ui/base_window.h"

class ScrollText : public BaseWindow {
 public:
  std::string_view typeName() const override { return "ScrollText"; }

  /// True while the pill is rising.
  bool isUpdate = false;
};
