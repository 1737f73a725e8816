#pragma once
// Flags the shop and the reward screens share.

struct UIState {
  /// The ball shop is showing: video coins go to its counter instead of the top bar's.
  static inline bool IsSelectBallPanel = false;
  /// The next video-coin reward is one JYB instead of coins.
  static inline bool IsJYB = false;
  /// The shop's purchase confirmation is up; shop cells ignore taps meanwhile.
  static inline bool IsShowComfirm = false;
};
