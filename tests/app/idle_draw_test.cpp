// Frames drawn at a lower rate while the game only waits, and at once when the player acts (on
// the booted game, with real presses: tests/game/ui/screens/main_panel_test.cpp).
#include "app/idle_draw.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Of `frames` frames at 60 a second, how many are drawn.
int Drawn(IdleDraw& idle, int frames, bool waiting) {
  int drawn = 0;
  for (int i = 0; i < frames; ++i) drawn += idle.ShouldDraw(kFrame, waiting, false) ? 1 : 0;
  return drawn;
}

TEST(IdleDrawTest, OnlyAWaitingGameNobodyTouchesIsDrawnAtTheLowerRate) {
  IdleDraw idle;
  EXPECT_EQ(Drawn(idle, 60, false), 60);
  EXPECT_EQ(Drawn(idle, 60, true), 20);
  // Input is drawn in the frame that takes it, and every frame after it for a moment.
  EXPECT_TRUE(idle.ShouldDraw(kFrame, true, true));
  EXPECT_EQ(Drawn(idle, 59, true), 59);
  EXPECT_EQ(Drawn(idle, 60, true), 20);
  // Frames a little short of their period or a little long still draw one in three.
  for (double seconds : {0.95 * kFrame, 1.05 * kFrame}) {
    int drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += idle.ShouldDraw(seconds, true, false) ? 1 : 0;
    EXPECT_EQ(drawn, 20) << seconds;
  }
}

}  // namespace
