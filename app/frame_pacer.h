#pragma once
// Keeps a windowed game from drawing faster than anyone can see: a frame begins no sooner than
// one period after the one before. Game time is not its business (frames still advance by the
// time measured between them).
#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// At most `fps` frames a second; 0 lets every frame start at once.
  explicit FramePacer(double fps = 0);

  /// Sleeps until the next frame may begin. A frame that ran late starts the count anew, so a
  /// stall is never followed by a burst of frames.
  void WaitForNextFrame();

  double fps() const { return fps_; }

 private:
  double fps_;
  Clock::duration period_{};
  Clock::time_point next_{};
};

/// Frames a second for a window, 0 = no cap. The settings' cap when there is one. Else with
/// vsync asked for: refused, the display's refresh rate (60 when unknown); granted, a guard a
/// little above it, which a display that really waits never meets, for drivers that accept an
/// interval and ignore it. Vsync turned off with no cap draws as fast as it can.
double ChooseFramesPerSecond(bool vsyncWanted, bool vsyncGranted, int fpsCap, int refreshRate);
