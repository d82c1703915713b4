#include "protocol/earnings.hpp"

#include <algorithm>
#include <cstdio>

#include "protocol/wire.hpp"

namespace protocol {
namespace {

using platform::Json;

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kMinutesPerHour = 60;
constexpr int kLargestOffsetMinutes = 14 * kMinutesPerHour;
constexpr std::size_t kOffsetTextLength = 5;  // sign and four digits
constexpr int kPercent = 100;
constexpr int kEarliestYear = 1970;
constexpr int kLatestYear = 9999;
constexpr int kLastYday = 365;
constexpr int kLastMonthDay = 31;
constexpr int kMonths = 12;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

std::optional<int> fieldIn(const Json& record, const char* key, int low, int high) {
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  const std::optional<std::int64_t> value = wholeId(*it);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return floorDiv(a + b - 1, b); }

}  // namespace

DayStamp stampAt(std::int64_t ms, int offsetMinutes) {
  const std::int64_t seconds =
      floorDiv(ms, kMsPerSecond) + std::int64_t{offsetMinutes} * kSecondsPerMinute;
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  const Civil date = civilFromDays(days);
  DayStamp stamp;
  stamp.year = static_cast<int>(date.year);
  stamp.month = date.month;
  stamp.day = date.day;
  stamp.hour = static_cast<int>((seconds - days * kSecondsPerDay) / kSecondsPerHour);
  stamp.yday = static_cast<int>(days - daysFromCivil(date.year, 1, 1));
  return stamp;
}

std::string offsetText(int offsetMinutes) {
  const int size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d%02d", offsetMinutes < 0 ? '-' : '+',
                size / kMinutesPerHour, size % kMinutesPerHour);
  return text;
}

std::optional<int> offsetMinutesOf(std::string_view text) {
  if (text.size() != kOffsetTextLength || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  if (minutes >= kMinutesPerHour) return std::nullopt;
  const int size = hours * kMinutesPerHour + minutes;
  if (size > kLargestOffsetMinutes) return std::nullopt;
  return text[0] == '-' ? -size : size;
}

Json stampFields(const DayStamp& stamp) {
  Json fields{{"hour", stamp.hour}, {"month", stamp.month}, {"day", stamp.day},
              {"yday", stamp.yday}, {"year", stamp.year}};
  if (!stamp.tz.empty()) fields["tz"] = stamp.tz;
  return fields;
}

std::optional<DayStamp> stampOf(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto year = fieldIn(record, "year", kEarliestYear, kLatestYear);
  const auto month = fieldIn(record, "month", 1, kMonths);
  const auto day = fieldIn(record, "day", 1, kLastMonthDay);
  const auto hour = fieldIn(record, "hour", 0, kHoursPerDay - 1);
  const auto yday = fieldIn(record, "yday", 0, kLastYday);
  if (!year || !month || !day || !hour || !yday) return std::nullopt;
  DayStamp stamp{.year = *year, .month = *month, .day = *day, .hour = *hour, .yday = *yday, .tz = {}};
  const auto tz = record.find("tz");
  if (tz != record.end() && tz->is_string()) stamp.tz = tz->get<std::string>();
  return stamp;
}

std::int64_t daysBetween(const DayStamp& from, const DayStamp& to) {
  return daysFromCivil(to.year, to.month, to.day) - daysFromCivil(from.year, from.month, from.day);
}

int earningHours(const DayStamp& last, const DayStamp& now) {
  const std::int64_t days = daysBetween(last, now);
  if (days == 0) return now.hour - last.hour;
  if (days == 1) return kHoursPerDay - last.hour + now.hour;
  return kHoursPerDay;
}

std::int64_t earningsFor(std::int64_t daily, int hours) {
  if (hours <= 0) return 0;
  const std::int64_t full = std::min(hours, kHoursPerDay);
  std::int64_t earnings = ceilDiv(daily * full, kHoursPerDay);
  if (hours > kHoursPerDay) earnings += ceilDiv(daily * (hours - kHoursPerDay), 2 * kHoursPerDay);
  return earnings;
}

std::int64_t dailyEarnings(const std::vector<int>& levels, const Json& table, int radarRank) {
  // Every agent brings half its value: the halves are added as whole values and halved once,
  // so no fraction is rounded twice.
  std::int64_t whole = 0;
  if (table.is_array()) {
    for (const int level : levels) {
      if (level < 1 || static_cast<std::size_t>(level) > table.size()) continue;
      whole += wholeId(table[static_cast<std::size_t>(level - 1)]).value_or(0);
    }
  }
  return ceilDiv(whole * (kPercent + radarRank), 2 * kPercent);
}

std::optional<int> loginStreak(const std::optional<StreakRecord>& last, const DayStamp& now,
                               int days) {
  if (!last) return 1;
  const std::int64_t passed = daysBetween(last->stamp, now);
  if (passed <= 0) return std::nullopt;
  if (passed > 1) return 1;
  const int next = std::max(last->accumulation, 1) + 1;
  return next > days ? 1 : next;
}

}  // namespace protocol
