#pragma once
// The rules of the agency's earnings and the login bonus. The game shows what they answer and
// the server pays by them, so both run this one code: the server never pays more than the
// player was shown, nor less for the same hours.
//
// Days are compared as whole calendar dates, so 31 December to 1 January is one day like any
// other.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace protocol {

inline constexpr int kHoursPerDay = 24;

// A collection's date as it is sent and stored (earnings: UTC; login bonus: local time).
struct DayStamp {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;
  int hour = 0;
  int yday = 0;    // day of the year counted from 0
  std::string tz;  // login bonus only: the offset from UTC, sign and four digits ("+0900")
  friend bool operator==(const DayStamp&, const DayStamp&) = default;
};

// The date of `ms` (since 1970, UTC) at `offsetMinutes` east of UTC; tz stays empty.
DayStamp stampAt(std::int64_t ms, int offsetMinutes = 0);
// "+0900" for 540, "-0330" for -210.
std::string offsetText(int offsetMinutes);
// The minutes of such a text; nothing unless it is a sign and four digits within 14 hours.
std::optional<int> offsetMinutesOf(std::string_view text);

// {hour, month, day, yday, year}, and tz when it is set.
platform::Json stampFields(const DayStamp& stamp);
// Nothing when a field is missing or out of its range: a broken record counts as none.
std::optional<DayStamp> stampOf(const platform::Json& record);

// Whole calendar days from `from` to `to`, negative when `to` is earlier.
std::int64_t daysBetween(const DayStamp& from, const DayStamp& to);

// The hours of earnings since the last collection: on the same day the hours between (below 0
// when the clock went back), on the next day the hours across midnight, else one full day.
int earningHours(const DayStamp& last, const DayStamp& now);
// What `hours` bring at `daily` a day: the first day in full, the hours beyond it at half
// (so at most 47 hours count), each part rounded up; nothing for no hours.
std::int64_t earningsFor(std::int64_t daily, int hours);
// The agency's earnings a day: every agent half the table's value at its level (entry 0 is
// level 1; a level outside the table brings nothing), raised by the radar's rank in percent,
// rounded up.
std::int64_t dailyEarnings(const std::vector<int>& levels, const platform::Json& table,
                           int radarRank);

// The last login bonus collected: its date and the streak it paid.
struct StreakRecord {
  DayStamp stamp;
  int accumulation = 1;
};
// The streak day (from 1) the login bonus pays at `now`; nothing when it was collected today or
// the clock is behind the record. The first login ever pays day 1; the day after a collection
// goes on (back to 1 beyond the table's `days`); a longer absence starts over.
std::optional<int> loginStreak(const std::optional<StreakRecord>& last, const DayStamp& now,
                               int days);

}  // namespace protocol
