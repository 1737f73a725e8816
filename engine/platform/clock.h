#pragma once
// Time as the platform tells it: the machine's millisecond tick count, the wall clock (which
// tests may replace) and a monotonic clock for measuring.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// A local calendar date and time.
struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60 (leap second)
  int millisecond = 0;
  int dayOfYear = 1;  // 1..366
  int weekday = 4;    // 0 = Sunday
};

class Clock {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  /// Milliseconds since the machine started, as a signed 32-bit counter: it runs up to INT32_MAX,
  /// jumps to INT32_MIN and on (about every 24.9 days), like the phone's own tick count.
  static std::int32_t TickCount();
  /// The 32-bit view of a 64-bit millisecond count.
  static std::int32_t WrapTicks(std::int64_t milliseconds);

  /// The wall clock now: the system's, or the source a test installed.
  static WallTime Now();
  /// Replaces the wall clock (tests that need another day); an empty function restores the system's.
  static void SetWallClockSource(std::function<WallTime()> source);

  /// `when` in the local time zone (TZ).
  static LocalDateTime ToLocal(WallTime when);
  static LocalDateTime LocalNow() { return ToLocal(Now()); }
  /// Day of the year of today's local date, 1..366.
  static int DayOfYear() { return LocalNow().dayOfYear; }

  /// UTC as a file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC.
  static std::int64_t ToFileTime(WallTime when);
  static std::int64_t FileTimeNow() { return ToFileTime(Now()); }

  /// Seconds from an arbitrary start, never going back; for measuring durations.
  static double MonotonicSeconds();
};

}  // namespace engine
