#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(FramePacerTest, ChoosesTheCapFromTheSettingsAndWhatTheDriverGrants) {
  struct Case {
    bool vsyncWanted, vsyncGranted;
    int fpsCap, refresh;
    double fps;
  };
  const Case cases[] = {
      {true, false, 0, 144, 144},  // refused: the display's rate
      {true, false, 0, 0, 60},     // refused, rate unknown
      {true, true, 0, 60, 63},     // granted: a guard above the rate a real vsync never meets
      {true, true, 30, 60, 30},    // the settings' cap wins
      {false, false, 120, 60, 120}, {false, false, 0, 60, 0},  // vsync off, no cap: as fast as it goes
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ChooseFramesPerSecond(c.vsyncWanted, c.vsyncGranted, c.fpsCap, c.refresh), c.fps)
        << c.vsyncWanted << c.vsyncGranted << " cap " << c.fpsCap << " refresh " << c.refresh;
}

TEST(FramePacerTest, KeepsFramesApartAndStartsAnewAfterAStall) {
  using Clock = FramePacer::Clock;
  FramePacer pacer(100);  // 10 ms
  pacer.WaitForNextFrame();
  auto start = Clock::now();
  for (int i = 0; i < 5; ++i) pacer.WaitForNextFrame();
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(49));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a stall
  auto afterStall = Clock::now();
  pacer.WaitForNextFrame();  // late: no wait, and no burst to catch up after it
  pacer.WaitForNextFrame();
  EXPECT_GE(Clock::now() - afterStall, std::chrono::milliseconds(9));
}

}  // namespace
