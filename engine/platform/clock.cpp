/*
 * Reads the system's clocks and converts their values into a wrapping 32-bit tick, a local
 * calendar date or a 100-nanosecond file time. Now takes the wall time from a replaceable source
 * guarded by one mutex, and the local and file-time helpers start from it. The tick count and the
 * monotonic seconds bypass that source, so replacing it leaves them running.
 */
#include "engine/platform/clock.h"

#include <time.h>

#include <mutex>

namespace engine {
namespace {

std::mutex gSourceMutex;
std::function<Clock::WallTime()> gSource;

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeEpochOffset = 11644473600LL;

}  // namespace

std::int32_t Clock::WrapTicks(std::int64_t milliseconds) {
  // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648, and 4294967296
  // becomes 0.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds)));
}

std::int32_t Clock::TickCount() {
  // Boot time counts the time the machine slept, as a phone's uptime does.
  timespec ts{};
  if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return WrapTicks(static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

Clock::WallTime Clock::Now() {
  std::lock_guard lock(gSourceMutex);
  // The source runs with the mutex held, so it must not call Now or SetWallClockSource itself.
  return gSource ? gSource() : std::chrono::system_clock::now();
}

void Clock::SetWallClockSource(std::function<WallTime()> source) {
  std::lock_guard lock(gSourceMutex);
  gSource = std::move(source);
}

LocalDateTime Clock::ToLocal(WallTime when) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the milliseconds in 0..999 before 1970 too: -0.25 s
  // splits into second -1 and 750 ms.
  const auto seconds = floor<std::chrono::seconds>(when);
  const auto ms = duration_cast<milliseconds>(when - seconds).count();
  const time_t t = static_cast<time_t>(seconds.time_since_epoch().count());
  tm local{};
  ::tzset();  // localtime_r alone may keep a zone read earlier
  ::localtime_r(&t, &local);
  LocalDateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  out.millisecond = static_cast<int>(ms);
  out.dayOfYear = local.tm_yday + 1;
  out.weekday = local.tm_wday;
  return out;
}

std::int64_t Clock::ToFileTime(WallTime when) {
  using namespace std::chrono;
  const auto ticks = floor<duration<std::int64_t, std::ratio<1, 10000000>>>(when.time_since_epoch());
  return ticks.count() + kFileTimeEpochOffset * 10000000;
}

double Clock::MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
