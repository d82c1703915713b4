// The earnings and login-bonus rules both sides run: the hours counted between two dates, the
// cash they bring, the agency's daily figure, the streak, and the dates as they travel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/earnings.hpp"

namespace protocol {
namespace {

using platform::Json;

// Sets only the date and the hour. yday and tz keep their defaults, so a test that needs them sets
// them itself, as the record test does with tz.
DayStamp at(int year, int month, int day, int hour) {
  DayStamp stamp;
  stamp.year = year;
  stamp.month = month;
  stamp.day = day;
  stamp.hour = hour;
  return stamp;
}

// Three rules meet here. On the same date the hours are subtracted, and may come out negative.
// From the day before, the count runs over midnight: 24 - 10 + 20 = 34. Any other distance,
// forward or back, counts as a flat 24. The most that can come out is therefore 47, from 00:00
// yesterday to 23:00 today.
TEST(EarningsRules, HoursAreCountedBetweenWholeDates) {
  struct Case {
    const char* what;
    DayStamp last;
    DayStamp now;
    int hours;
  };
  const Case cases[] = {
      {"an hour later", at(2026, 3, 4, 10), at(2026, 3, 4, 11), 1},
      {"clock moved back", at(2026, 3, 4, 5), at(2026, 3, 4, 4), -1},
      {"yesterday 10:00, now 20:00", at(2026, 3, 3, 10), at(2026, 3, 4, 20), 34},
      {"two days later", at(2026, 3, 2, 10), at(2026, 3, 4, 20), 24},
      {"a day behind the record", at(2026, 3, 5, 10), at(2026, 3, 4, 20), 24},
      {"23:00 to 01:00 across the year", at(2025, 12, 31, 23), at(2026, 1, 1, 1), 2},
      {"across the end of February", at(2024, 2, 29, 22), at(2024, 3, 1, 3), 5},
      {"same day number a year later", at(2025, 3, 4, 10), at(2026, 3, 4, 11), 24},
  };
  for (const Case& c : cases) EXPECT_EQ(earningHours(c.last, c.now), c.hours) << c.what;
}

// Up to 24 hours pay hours/24 of the daily figure, rounded up: 319 / 24 = 13.3 gives 14. Each hour
// beyond pays half as much, so 34 hours add 319 x 10 / 48 = 66.5, rounded up to 67, for 386 in
// all. Zero and negative hours pay nothing, which covers the -1 that earningHours returns for a
// clock moved back.
TEST(EarningsRules, TheFirstDayPaysInFullAndTheHoursBeyondItAtHalf) {
  struct Case {
    std::int64_t daily;
    int hours;
    std::int64_t earnings;
  };
  const Case cases[] = {
      {319, 1, 14},            // ceil(319 / 24)
      {319, 24, 319},
      {319, 34, 319 + 67},     // ceil(D) + ceil(D x 10 / 48)
      {319, 47, 319 + 153},    // ceil(319 x 23 / 48)
      {319, 0, 0},
      {319, -1, 0},
      {0, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(earningsFor(c.daily, c.hours), c.earnings) << c.daily << " for " << c.hours;
}

// Level n takes the table's entry n - 1, so levels 1 and 10 give 70 / 2 + 560 / 2 = 315, and 315 x
// 1.01 = 318.15 rounds up to 319.
TEST(EarningsRules, EveryAgentBringsHalfItsLevelsValueRaisedByTheRadar) {
  const Json table = Json::array({70, 140, 200, 260, 310, 370, 420, 470, 520, 560});
  EXPECT_EQ(dailyEarnings({1, 10}, table, 1), 319) << "ceil((35 + 280) x 1.01)";
  EXPECT_EQ(dailyEarnings({1}, table, 0), 35);
  // The sum is 70 x 1.01 = 70.7, so 71. Rounding each agent up first would give 36 + 36 = 72.
  EXPECT_EQ(dailyEarnings({1, 1}, table, 1), 71) << "halves are added before rounding";
  EXPECT_EQ(dailyEarnings({0, 11}, table, 1), 0) << "levels outside the table bring nothing";
  // A null table counts as one without levels: the result is 0 rather than an exception.
  EXPECT_EQ(dailyEarnings({1}, Json(), 1), 0);
}

// Only the date decides, not the hours between: 23:00 yesterday to 09:00 today continues the
// streak. After day 7 it starts again at 1. No value means that no new streak day is due, either
// because today is already recorded or because the record lies ahead of the clock. earningHours
// treats that last case differently and counts 24 hours. A stored streak of 0 is taken as 1, so
// the next day gives 2.
TEST(LoginBonusRules, TheStreakGoesOnForConsecutiveDaysOnly) {
  constexpr int kDays = 7;
  struct Case {
    const char* what;
    std::optional<StreakRecord> last;
    DayStamp now;
    std::optional<int> streak;
  };
  const DayStamp today = at(2026, 3, 4, 9);
  const Case cases[] = {
      {"first login ever", std::nullopt, today, 1},
      {"collected today already", StreakRecord{at(2026, 3, 4, 1), 2}, today, std::nullopt},
      {"collected yesterday", StreakRecord{at(2026, 3, 3, 23), 2}, today, 3},
      {"streak 7 collected yesterday", StreakRecord{at(2026, 3, 3, 8), kDays}, today, 1},
      {"collected two days ago", StreakRecord{at(2026, 3, 2, 8), 5}, today, 1},
      {"clock behind the record", StreakRecord{at(2026, 3, 5, 8), 3}, today, std::nullopt},
      {"31 December to 1 January", StreakRecord{at(2025, 12, 31, 22), 4}, at(2026, 1, 1, 0), 5},
      {"a record without a streak", StreakRecord{at(2026, 3, 3, 8), 0}, today, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(loginStreak(c.last, c.now, kDays), c.streak) << c.what;
}

TEST(DayStamps, DatesComeFromTheClockAtAnOffset) {
  constexpr std::int64_t kNewYear2026 = 1767225600000;  // 2026-01-01 00:00 UTC
  constexpr std::int64_t kHour = 3600000;
  struct Case {
    std::int64_t ms;
    int offset;
    DayStamp stamp;
  };
  // yday counts from 0, so 1 March 2026 is 31 + 28 = 59. The offset is in minutes and is added
  // before the date is split: 01:00 UTC less 210 minutes is 21:30 the day before, which gives hour
  // 21 and yday 364.
  const Case cases[] = {
      {kNewYear2026, 0, {2026, 1, 1, 0, 0, ""}},
      {kNewYear2026 - 1, 0, {2025, 12, 31, 23, 364, ""}},
      {kNewYear2026 - kHour, 9 * 60, {2026, 1, 1, 8, 0, ""}},
      {kNewYear2026 + kHour, -210, {2025, 12, 31, 21, 364, ""}},
      {kNewYear2026 + 59 * 24 * kHour, 0, {2026, 3, 1, 0, 59, ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(stampAt(c.ms, c.offset), c.stamp) << c.ms << " " << c.offset;
}

// The sign is written first and the size is then split into hours and minutes: -210 is 3 hours 30,
// hence "-0330".
TEST(DayStamps, OffsetsTravelAsSignAndFourDigits) {
  EXPECT_EQ(offsetText(540), "+0900");
  EXPECT_EQ(offsetText(-210), "-0330");
  EXPECT_EQ(offsetText(0), "+0000");
  for (const int minutes : {540, -210, 0, 14 * 60, -12 * 60})
    EXPECT_EQ(offsetMinutesOf(offsetText(minutes)), minutes);
  // Sign, length, digits and range are each checked: minutes stop at 59, and "+1401" is refused
  // although 14 hours exactly is read back above.
  for (const char* bad : {"", "0900", "+900", "+09000", "+0960", "+1401", "+09a0", "*0900"})
    EXPECT_EQ(offsetMinutesOf(bad), std::nullopt) << bad;
}

TEST(DayStamps, ARecordReadsBackAndABrokenOneCountsAsNone) {
  DayStamp stamp = at(2026, 1, 1, 5);
  stamp.tz = "+0100";
  EXPECT_EQ(stampOf(stampFields(stamp)), stamp);
  Json record = stampFields(stamp);
  // Each round removes one field from a fresh copy, so a failure points to that field alone. tz is
  // not among them: this test says nothing of a record without it.
  for (const char* field : {"year", "month", "day", "hour", "yday"}) {
    Json missing = record;
    missing.erase(field);
    EXPECT_EQ(stampOf(missing), std::nullopt) << field;
  }
  // The first entry spells out std::pair so that the list's element type can be deduced; the bare
  // braces after it convert to that type. A number of the wrong kind is refused, not converted:
  // neither the text "1" nor 1.5 passes.
  for (const auto& [field, value] : {std::pair{"hour", Json(24)}, {"month", Json(13)},
                                     {"day", Json("1")}, {"yday", Json(1.5)}}) {
    Json broken = record;
    broken[field] = value;
    EXPECT_EQ(stampOf(broken), std::nullopt) << field;
  }
  EXPECT_EQ(stampOf(Json::array()), std::nullopt);
}

}  // namespace
}  // namespace protocol
