/*
 * Checks the clock's conversions with fixed inputs and its running counters with short sleeps. The
 * time zone tests set TZ for the whole process before asking for local time and unset it at their
 * end. One test swaps the wall clock source and then puts the system clock back, because the
 * source is shared by the static Clock functions.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <climits>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono;

TEST(Clock, TickCountWrapsLikeA32BitCounter) {
  struct Case {
    std::int64_t ms;
    std::int32_t ticks;
  };
  // Only the low 32 bits count, read as signed: 2^31 ms gives INT32_MIN, 2^32 - 1 gives -1 and
  // 2^32 starts again at 0.
  for (const Case& c : {Case{0, 0}, Case{1234, 1234}, Case{INT32_MAX, INT32_MAX}, Case{1LL << 31, INT32_MIN},
                        Case{(1LL << 32) - 1, -1}, Case{1LL << 32, 0}, Case{(1LL << 32) + 5, 5}}) {
    EXPECT_EQ(Clock::WrapTicks(c.ms), c.ticks) << c.ms;
  }
  const std::int32_t before = Clock::TickCount();
  std::this_thread::sleep_for(milliseconds(30));
  // Unsigned difference: right even across the wrap.
  const std::uint32_t elapsed =
      static_cast<std::uint32_t>(Clock::TickCount()) - static_cast<std::uint32_t>(before);
  // sleep_for waits at least the time asked, so the lower bound is firm; the upper one only
  // catches a wrong unit or a bad wrap.
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 60000u);
}

TEST(Clock, LocalDateFollowsTheTimeZone) {
  // 2024 is a leap year: its 31 December is day 366. POSIX zone strings need no zone database.
  const auto when = sys_days{year{2024} / 12 / 31} + hours{20} + seconds{15} + milliseconds{250};
  ::setenv("TZ", "UTC0", 1);
  LocalDateTime utc = Clock::ToLocal(when);
  EXPECT_EQ(utc.year, 2024);
  EXPECT_EQ(utc.month, 12);
  EXPECT_EQ(utc.day, 31);
  EXPECT_EQ(utc.hour, 20);
  EXPECT_EQ(utc.second, 15);
  EXPECT_EQ(utc.millisecond, 250);
  EXPECT_EQ(utc.dayOfYear, 366);
  ::setenv("TZ", "CST-8", 1);  // eight hours east: already the next year
  LocalDateTime east = Clock::ToLocal(when);
  EXPECT_EQ(east.year, 2025);
  EXPECT_EQ(east.month, 1);
  EXPECT_EQ(east.day, 1);
  EXPECT_EQ(east.hour, 4);
  EXPECT_EQ(east.dayOfYear, 1);
  // 31 + 28 + 1 = 60, and a leap year adds one. TZ is still eight hours east here, so noon becomes
  // 20:00 on the same date.
  EXPECT_EQ(Clock::ToLocal(sys_days{year{2023} / 3 / 1} + hours{12}).dayOfYear, 60);
  EXPECT_EQ(Clock::ToLocal(sys_days{year{2024} / 3 / 1} + hours{12}).dayOfYear, 61);
  ::unsetenv("TZ");
}

TEST(Clock, FileTimeCountsFrom1601) {
  EXPECT_EQ(Clock::ToFileTime(Clock::WallTime{}), 116444736000000000LL);
  // The unit is 100 ns: one second adds 10,000,000 and three microseconds add 30.
  EXPECT_EQ(Clock::ToFileTime(Clock::WallTime{} + seconds{1} + microseconds{3}), 116444736010000030LL);
}

TEST(Clock, WallClockCanBeReplaced) {
  const auto day100 = sys_days{year{2025} / 4 / 10} + hours{12};
  ::setenv("TZ", "UTC0", 1);
  Clock::SetWallClockSource([&] { return Clock::WallTime{day100}; });
  // 31 + 28 + 31 + 10 = 100, as 2025 is not a leap year.
  EXPECT_EQ(Clock::DayOfYear(), 100);
  EXPECT_EQ(Clock::FileTimeNow(), Clock::ToFileTime(day100));
  // The lambda refers to the local day100, so it must be gone before this test returns.
  Clock::SetWallClockSource(nullptr);
  EXPECT_LT(abs(duration_cast<seconds>(Clock::Now() - system_clock::now()).count()), 5);
  ::unsetenv("TZ");
}

TEST(Clock, MonotonicSecondsAdvance) {
  const double start = Clock::MonotonicSeconds();
  std::this_thread::sleep_for(milliseconds(20));
  const double elapsed = Clock::MonotonicSeconds() - start;
  EXPECT_GE(elapsed, 0.02);
  EXPECT_LT(elapsed, 60.0);
}

}  // namespace
}  // namespace engine
