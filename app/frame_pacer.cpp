/*
 * Holds frames to a steady beat by sleeping until a stored deadline, and picks the rate for that
 * beat.
 */
#include "app/frame_pacer.h"

#include <thread>

FramePacer::FramePacer(double fps) : fps_(fps) {
  if (fps > 0)
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void FramePacer::WaitForNextFrame() {
  if (period_ == Clock::duration::zero()) return;
  auto now = Clock::now();
  if (now < next_) {
    std::this_thread::sleep_until(next_);
    // Counted from the deadline, not from now, so oversleeping does not add up.
    next_ += period_;
  } else {
    next_ = now + period_;
  }
}

double ChooseFramesPerSecond(bool vsyncWanted, bool vsyncGranted, int fpsCap, int refreshRate) {
  constexpr int kUnknownRefresh = 60;
  constexpr double kVsyncGuard = 1.05;
  if (fpsCap > 0) return fpsCap;
  if (!vsyncWanted) return 0;
  double refresh = refreshRate > 0 ? refreshRate : kUnknownRefresh;
  // At 60 Hz the guard gives a cap of 63.
  return vsyncGranted ? refresh * kVsyncGuard : refresh;
}
