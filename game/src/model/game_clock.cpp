/*
 * Resolves the current game time in milliseconds and breaks times down into calendar fields. Both
 * calendar methods fall back on getTime, so the developer switches reach them too. Local
 * conversion is left to SyncClock, while UTC is worked out here.
 */
#include "model/game_clock.hpp"

#include <cmath>
#include <ctime>

namespace vostrel {
namespace {

constexpr double kMsPerSecond = 1000;
constexpr std::int64_t kMsPerWholeSecond = 1000;
constexpr int kTmYearBase = 1900;  // std::tm counts years from 1900 and the rest from 0

}  // namespace

std::int64_t GameClock::getTime() const {
  // One copy per reading, so both switches come from the same answer of devNow_.
  const DevClockOptions dev = devNow_ ? devNow_() : dev_;
  if (dev.devTimeMs) return *dev.devTimeMs;
  const std::int64_t synced = clock_.getTime();
  if (!dev.devTimeOffsetSeconds) return synced;
  // Fractions of a second count: an offset of -1.5 adds -1500 ms.
  return synced + std::llround(*dev.devTimeOffsetSeconds * kMsPerSecond);
}

CalendarTime GameClock::getTimeAsTable(std::optional<std::int64_t> ms) const {
  return pelkora::SyncClock::getTimeAsTable(ms.value_or(getTime()));
}

CalendarTime GameClock::getUTCTimeAsTable(std::optional<std::int64_t> ms) const {
  const std::int64_t at = ms.value_or(getTime());
  // Floor division, so times before 1970 fall in the right second too.
  std::int64_t seconds = at / kMsPerWholeSecond;
  // Division truncates toward zero: -1500 gives -1 with remainder -500, so this steps to -2, while
  // -2000 stays at -2.
  if (at % kMsPerWholeSecond < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return CalendarTime{.year = utc.tm_year + kTmYearBase,
                      .month = utc.tm_mon + 1,
                      .day = utc.tm_mday,
                      .hour = utc.tm_hour,
                      .minute = utc.tm_min,
                      .second = utc.tm_sec,
                      .weekday = utc.tm_wday + 1,
                      .yearDay = utc.tm_yday + 1,
                      .isDst = false};
}

}  // namespace vostrel
