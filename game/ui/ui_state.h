#pragma once
// Flags the shop and the reward screens share, one set per runtime.
#include "game/core/context_value.h"

struct UIState {
  /// The ball shop is showing: video coins go to its counter instead of the top bar's.
  static inline ContextValue<bool> IsSelectBallPanel{false};
  /// The next video-coin reward is one JYB instead of coins.
  static inline ContextValue<bool> IsJYB{false};
  /// The shop's purchase confirmation is up; shop cells ignore taps meanwhile.
  static inline ContextValue<bool> IsShowComfirm{false};
};
