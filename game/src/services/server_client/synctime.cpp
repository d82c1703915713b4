/*
 * Keeps server time as a difference from the device clock: setTime stores the offset and getTime
 * subtracts it from a fresh device reading. Calendar fields are worked out from a millisecond time
 * on their own, without touching the offset.
 */
#include "services/server_client/synctime.hpp"

#include <chrono>
#include <ctime>
#include <utility>

namespace vostrel::pelkora {

std::int64_t systemUnixSeconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

SyncClock::SyncClock(UnixSecondsSource deviceSeconds) : deviceSeconds_(std::move(deviceSeconds)) {}

std::int64_t SyncClock::getTime() const { return deviceSeconds_() * 1000 - offsetMs_; }

bool plausibleServerTime(double serverMs) {
  // Written so that NaN fails both comparisons.
  return serverMs >= static_cast<double>(kEarliestServerTimeMs) &&
         serverMs <= static_cast<double>(kLatestServerTimeMs);
}

bool SyncClock::setTime(std::int64_t serverMs) {
  if (serverMs < kEarliestServerTimeMs || serverMs > kLatestServerTimeMs) return false;
  // With the device at 1700000000 s and a server time of 1700000002500 the offset is -2500, so one
  // device second later getTime gives 1700000003500.
  offsetMs_ = deviceSeconds_() * 1000 - serverMs;
  return true;
}

CalendarTime SyncClock::getTimeAsTable(std::int64_t ms) {
  // Floor division, so times before 1970 fall in the right second too.
  std::int64_t seconds = ms / 1000;
  // Integer division cuts toward zero: -1500 gives -1 with remainder -500, so one more step down
  // gives -2.
  if (ms % 1000 < 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // std::tm counts years from 1900 and months, weekdays and days of the year from 0.
  return CalendarTime{.year = local.tm_year + 1900,
                      .month = local.tm_mon + 1,
                      .day = local.tm_mday,
                      .hour = local.tm_hour,
                      .minute = local.tm_min,
                      .second = local.tm_sec,
                      .weekday = local.tm_wday + 1,
                      .yearDay = local.tm_yday + 1,
                      .isDst = local.tm_isdst > 0};
}

}  // namespace vostrel::pelkora
