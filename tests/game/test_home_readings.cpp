// What the home map's labels read: temperatures, rain and snow, the sun bar, wind, the place
// line, the day cells, the clock and cash texts, the local offset with daylight saving, and
// where the tilt puts the background and the cross mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/game_clock.hpp"
#include "scenes/home_map/home_readings.hpp"
#include "services/server_client/synctime.hpp"
#include "support/time_zone.hpp"

namespace vostrel::scenes::home {
namespace {

using testing::TimeZone;

// NaN compares unequal even to itself, so the tests feed it in and check for a definite fallback
// value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// In seconds, the unit of the sun times and of the local offset.
constexpr double kHour = 3600;

// 2026-07-15 00:05 UTC, a Wednesday, in summer time in London.
constexpr std::int64_t kJulyMidnightFiveMs = 1784073900000;
// 2026-01-15 12:00 UTC, winter time in London.
constexpr std::int64_t kJanuaryNoonMs = 1768478400000;
// London's summer and winter rule, which needs no zone files.
constexpr const char* kLondon = "GMT0BST,M3.5.0/1,M10.5.0";

// --- temperatures and precipitation ---

struct DegreesCase {
  double celsius;
  bool inCelsius;
  std::string text;
  bool snow;  // with no snow reported and a little rain
};

// Fahrenheit is floored after conversion: -1 C is 30.2 F and reads 30, and 37 C is 98.6 F and
// reads 98. Flooring differs from cutting off below zero, so -0.5 C reads -1, not 0. A single
// digit is padded with a space. Snow starts strictly below 0 C, and 0 itself still counts as rain.
TEST(WeatherBandReadings, TemperaturesFloorInBothUnitsAndFrostBringsTheSnowIcon) {
  const std::vector<DegreesCase> cases = {
      {-1, false, "30", true},  {1, false, "33", false}, {0, false, "32", false},
      {-1, true, "-1", true},   {1, true, " 1", false},  {-0.5, true, "-1", true},
      {-40, false, "-40", true}, {37, false, "98", false},
  };
  for (const DegreesCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.celsius << (c.inCelsius ? " C" : " F"));
    EXPECT_EQ(degreesText(shownDegrees(c.celsius, c.inCelsius)), c.text);
    // Rain is 0.5 and snow 0 in each case, so the temperature alone decides the icon.
    EXPECT_EQ(precipitationOf(0.5, 0, c.celsius).snow, c.snow);
  }
}

TEST(WeatherBandReadings, ANonNumberTemperatureShowsZeroRatherThanGarbage) {
  EXPECT_EQ(shownDegrees(kNaN, true), 0);
  EXPECT_EQ(shownDegrees(kNaN, false), 0);
  // Infinity and a million degrees give the same reading, so the upper end is capped.
  EXPECT_EQ(shownDegrees(std::numeric_limits<double>::infinity(), false),
            shownDegrees(1e6, false));
}

// One report and its expected reading. The amount is that of the kind shown, so rain is dropped
// once snow is picked.
struct PrecipitationCase {
  double rain, snow, celsius;
  bool showsSnow;
  double amount;
  std::string text;
  double iconAlpha, labelAlpha;
};

// The percentage is amount / 10, rounded down and capped at 99, so 0.35 gives 3.5 and reads 03%.
// The label's alpha is 0.5 + amount / 10, capped at 1: 0.35 gives 0.535. The icon stays at 0.4 for
// the smaller amounts, up to 4 here, and matches the label at 4.5 and above. A dry reading dims
// both to 0.2.
TEST(WeatherBandReadings, PrecipitationPicksItsKindCapsItsPercentAndBrightens) {
  const std::vector<PrecipitationCase> cases = {
      {0.35, 0, 10, false, 0.35, "03%", 0.4, 0.535},
      {12, 0, 10, false, 12, "99%", 1, 1},
      {10, 0, 10, false, 10, "99%", 1, 1},
      // Read in binary, 0.7 / 10 x 100 is a hair under 7 and 5.6 one under 56.
      {0.7, 0, 10, false, 0.7, "07%", 0.4, 0.57},
      {5.6, 0, 10, false, 5.6, "56%", 1, 1},
      {4, 0, 10, false, 4, "40%", 0.4, 0.9},
      {4.5, 0, 10, false, 4.5, "45%", 0.95, 0.95},
      {0, 0, 10, false, 0, "00%", 0.2, 0.2},
      {3, 0.2, 10, true, 0.2, "02%", 0.4, 0.52},  // reported snow wins over rain
      {3, 0, -1, true, 0, "00%", 0.2, 0.2},       // frost shows the snow amount, here none
      {-2, 0, 10, false, 0, "00%", 0.2, 0.2},     // a broken negative amount reads as dry
      {kNaN, 0, 10, false, 0, "00%", 0.2, 0.2},
  };
  for (const PrecipitationCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rain " << c.rain << " snow " << c.snow << " at "
                                    << c.celsius);
    const Precipitation p = precipitationOf(c.rain, c.snow, c.celsius);
    EXPECT_EQ(p.snow, c.showsSnow);
    EXPECT_DOUBLE_EQ(p.amount, c.amount);
    EXPECT_EQ(p.text, c.text);
    // The alphas come out of floating-point sums, so they are compared with a tolerance.
    EXPECT_NEAR(p.iconAlpha, c.iconAlpha, 1e-12);
    EXPECT_NEAR(p.labelAlpha, c.labelAlpha, 1e-12);
  }
}

// --- the sun bar ---

struct SunCase {
  // Names the case in a failure message.
  const char* what;
  // All four are seconds from the start of the day and may lie outside 0 to one day, as the case
  // with a negative next sunrise shows.
  double now, sunrise, sunset, nextSunrise;
  SunBar bar;
};

// Sunrise and sunset both belong to the day, at fractions 0 and 1. At night the bar runs from
// sunset to the next sunrise, across midnight: at 02:00 with sunset at 18:00, 8 of 12 hours have
// passed, giving 2/3. With the next sunrise at 05:00 the night lasts 11 hours, so 23:00 gives
// 5/11. At 05:30 that night is 11.5 hours old, and the mark is held at 1. A night without length
// gives 0 instead of a division by zero.
TEST(WeatherBandReadings, TheSunBarChoosesDayOrNightAndPlacesItsMark) {
  const double rise = 6 * kHour, set = 18 * kHour;
  const std::vector<SunCase> cases = {
      {"noon", 12 * kHour, rise, set, rise, {false, rise, set, 0.5}},
      {"at sunrise", rise, rise, set, rise, {false, rise, set, 0}},
      {"at sunset", set, rise, set, rise, {false, rise, set, 1}},
      {"small hours", 2 * kHour, rise, set, rise, {true, set, rise, 2.0 / 3}},
      {"late evening", 21 * kHour, rise, set, rise, {true, set, rise, 0.25}},
      {"next sunrise earlier", 23 * kHour, rise, set, rise - kHour,
       {true, set, rise - kHour, 5.0 / 11}},
      {"no span", 12 * kHour, rise, rise, rise - kSecondsPerDay,
       {true, rise, rise - kSecondsPerDay, 0}},
      {"past the night's end", 5.5 * kHour, rise, set, rise - kHour, {true, set, rise - kHour, 1}},
  };
  for (const SunCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SunBar bar = sunBarOf(c.now, c.sunrise, c.sunset, c.nextSunrise);
    EXPECT_EQ(bar.night, c.bar.night);
    EXPECT_DOUBLE_EQ(bar.leftSeconds, c.bar.leftSeconds);
    EXPECT_DOUBLE_EQ(bar.rightSeconds, c.bar.rightSeconds);
    EXPECT_NEAR(bar.fraction, c.bar.fraction, 1e-12);
  }
}

TEST(WeatherBandReadings, ABrokenSunReportLeavesTheMarkAtTheBarsStart) {
  const SunBar bar = sunBarOf(12 * kHour, kNaN, kNaN, kNaN);
  // Sun times that aren't numbers count as night, and the fraction must be a real 0, since a NaN
  // would reach the mark's position.
  EXPECT_TRUE(bar.night);
  EXPECT_DOUBLE_EQ(bar.fraction, 0);
}

// Whole days are added or taken away until the time fits: -1800 + 86400 = 84600 seconds, which is
// 23:30. Seconds are dropped, not rounded, so 06:59:59 stays 06:59. Exactly one day reads 00:00,
// never 24:00.
TEST(WeatherBandReadings, HourMinuteLabelsWrapIntoTheDay) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "00:00"},
      {6 * kHour + 59 * 60 + 59, "06:59"},
      {18 * kHour, "18:00"},
      {-30 * 60, "23:30"},                       // a far-eastern sunrise before midnight
      {kSecondsPerDay + kHour + 60, "01:01"},    // a sunset past the next midnight
      {kSecondsPerDay, "00:00"},
      {kNaN, "--:--"},
  };
  for (const auto& [seconds, text] : cases) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(hourMinuteText(seconds), text);
  }
}

// --- wind ---

TEST(WeatherBandReadings, WindSpeedIsKilometresInCelsiusModeAndMilesOtherwise) {
  // The input is in miles per hour, and 10 x 1.609 gives 16.09 kilometres. The flag is the
  // temperature unit's, so one switch changes both readings.
  EXPECT_EQ(windSpeedText(10, true), "16.09");
  EXPECT_EQ(windSpeedText(10, false), "10.00");
  EXPECT_EQ(windSpeedText(0, true), "0.00");
  EXPECT_EQ(windSpeedText(1, true), "1.61");
}

// --- the local offset, daylight saving included ---

TEST(WeatherBandReadings, TheLocalOffsetIncludesDaylightSaving) {
  const TimeZone london(kLondon);
  // The offset belongs to the moment asked about, not to the zone alone: the same zone gives 3600
  // in July and 0 in January.
  EXPECT_EQ(localUtcOffsetSeconds(kJulyMidnightFiveMs), 3600);
  EXPECT_EQ(localUtcOffsetSeconds(kJanuaryNoonMs), 0);
  const double sunriseUtc = 4 * kHour + 45 * 60;
  const auto offset = static_cast<double>(localUtcOffsetSeconds(kJulyMidnightFiveMs));
  // A sunrise at 04:45 UTC plus the summer hour reads 05:45, which joins the offset to the label
  // as the sun bar needs it.
  EXPECT_EQ(hourMinuteText(sunriseUtc + offset), "05:45");
}

TEST(WeatherBandReadings, TheLocalOffsetFollowsTheZone) {
  {
    // In this notation the sign is reversed: JST-9 lies nine hours ahead of UTC, and EST5EDT five
    // behind. Each zone has its own block, so one ends before the next begins.
    const TimeZone tokyo("JST-9");
    EXPECT_EQ(localUtcOffsetSeconds(kJulyMidnightFiveMs), 9 * 3600);
  }
  {
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(localUtcOffsetSeconds(kJulyMidnightFiveMs), -4 * 3600);
    EXPECT_EQ(localUtcOffsetSeconds(kJanuaryNoonMs), -5 * 3600);
  }
}

// --- the place line ---

GeoPosition place(std::optional<double> lat, std::optional<double> lng, std::string city,
                  std::string region) {
  GeoPosition position;
  position.lat = lat;
  position.lng = lng;
  position.city = std::move(city);
  position.region = std::move(region);
  return position;
}

// An empty optional means that the coordinate is unknown, which is different from a true 0 even
// though both read 000.00.
struct PlaceCase {
  const char* what;
  GeoPosition position;
  std::string line;
};

// The region comes before the city. Each coordinate is filled with zeros to six characters, sign
// included, so 2.35 reads 002.35 and -33.87 needs no filling. A missing or NaN coordinate reads as
// zero without affecting the other one. Without a city the whole line falls back to the
// placeholder, even when region and coordinates are known.
TEST(WeatherBandReadings, TheLocationLineNamesThePlaceOrShowsThePlaceholder) {
  const std::vector<PlaceCase> cases = {
      {"a city", place(35.6812, 139.7671, "Tokyo", "Kanto"), "Kanto, Tokyo (035.68, 139.77)"},
      {"south and west", place(-33.8688, -70.6693, "Santiago", "RM"),
       "RM, Santiago (-33.87, -70.67)"},
      {"no latitude", place(std::nullopt, 2.35, "Paris", "IDF"), "IDF, Paris (000.00, 002.35)"},
      {"no coordinates", place(std::nullopt, std::nullopt, "Paris", "IDF"),
       "IDF, Paris (000.00, 000.00)"},
      {"a non-number", place(kNaN, 2.35, "Paris", "IDF"), "IDF, Paris (000.00, 002.35)"},
      {"no city", place(51.5, -0.12, "", "England"), "---, --- (000.00, 000.00)"},
      {"nothing known", GeoPosition{}, "---, --- (000.00, 000.00)"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(locationLine(c.position), c.line);
  }
  EXPECT_EQ(placeholderLocationLine(), "---, --- (000.00, 000.00)");
}

// --- the day cells ---

TEST(WeatherBandReadings, DayCellsNameTheWeekdayFromSundayAndTheDayInTwoDigits) {
  EXPECT_EQ(weekdayKey(1), "day1");
  EXPECT_EQ(weekdayKey(4), "day4");
  EXPECT_EQ(weekdayKey(7), "day7");
  // Numbers outside 1 to 7 wrap in both directions, so 8 becomes 1 and 0 becomes 7. A cell can
  // therefore be counted on from today without its own check.
  EXPECT_EQ(weekdayKey(8), "day1");  // a day past Saturday is Sunday again
  EXPECT_EQ(weekdayKey(0), "day7");
  EXPECT_EQ(dayCellText("SUN", 5), "SUN 05");
  EXPECT_EQ(dayCellText("WED", 31), "WED 31");
}

// --- the hub's clock and cash ---

TEST(HomeHubTexts, CashReadsWithAColonAndTheMoneyFormat) {
  EXPECT_EQ(cashText(1000), ":$1,000");
  EXPECT_EQ(cashText(0), ":$0");
  EXPECT_EQ(cashText(1234567), ":$1,234,567");
}

TEST(HomeHubTexts, TheClockShowsLocalThenUtcTime) {
  const TimeZone tokyo("JST-9");
  // The clock's source gives seconds, so the fixed moment in milliseconds is divided by 1000. It
  // never advances, which keeps the expected text exact.
  pelkora::SyncClock synced{[] { return kJulyMidnightFiveMs / 1000; }};
  const GameClock clock{synced};
  // 00:05 UTC plus nine hours is 09:05 in Tokyo. Local time comes first, and hours below ten keep
  // their leading zero.
  EXPECT_EQ(clockText(clock.getTimeAsTable(), clock.getUTCTimeAsTable()), "09:05   [00:05 UTC]");
}

TEST(HomeHubTexts, TheClockUnderLondonSummerTimeIsAnHourAhead) {
  const TimeZone london(kLondon);
  pelkora::SyncClock synced{[] { return kJulyMidnightFiveMs / 1000; }};
  const GameClock clock{synced};
  EXPECT_EQ(clockText(clock.getTimeAsTable(), clock.getUTCTimeAsTable()), "01:05   [00:05 UTC]");
}

// --- the tilt ---

struct TiltCase {
  const char* what;
  // The axes cross over: gravityX moves things vertically and gravityY horizontally.
  double gravityX, gravityY;  // up-down, left-right
  platform::Bounds screen;
  TiltPlacement placed;
};

// Each reading is held within -1 to 1 and goes through sin(reading x pi / 2), so 0.5 gives about
// 0.707, not half the way. The background moves up to 20 across and 10 down around (-20, -10), the
// cross mark up to 10 and 5 around (380, 160). A reading of 3 counts as 1, and so does infinity.
TEST(HomeTiltPlacement, ReadingsMoveTheBackgroundAndTheCrossMark) {
  const platform::Bounds content{0, 0, 480, 320};
  // Reaches 40 units past the content on either side. The background's resting place moves left by
  // 40, to -60, and the cross mark's moves right by 40, to 420, so each follows its own edge.
  const platform::Bounds wide{-40, 0, 520, 320};
  const double half = std::sin(std::numbers::pi / 4);
  const std::vector<TiltCase> cases = {
      {"level", 0, 0, content, {1.25, -20, -10, 380, 160}},
      {"full tilt", 1, 1, content, {1.25, 0, 0, 390, 165}},
      {"full the other way", -1, -1, content, {1.25, -40, -20, 370, 155}},
      {"beyond one g", 3, -2, content, {1.25, -40, 0, 370, 165}},
      {"half way up", 0.5, 0, content, {1.25, -20, -10 + 10 * half, 380, 160 + 5 * half}},
      {"half way right", 0, 0.5, content, {1.25, -20 + 20 * half, -10, 380 + 10 * half, 160}},
      {"a wider screen", 0, 0, wide, {1.25, -60, -10, 420, 160}},
      {"infinite", std::numeric_limits<double>::infinity(), 0, content, {1.25, -20, 0, 380, 165}},
  };
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TiltPlacement> placed = tiltPlacement(c.gravityX, c.gravityY, c.screen);
    ASSERT_TRUE(placed.has_value());
    EXPECT_DOUBLE_EQ(placed->backgroundScale, c.placed.backgroundScale);
    EXPECT_NEAR(placed->backgroundX, c.placed.backgroundX, 1e-9);
    EXPECT_NEAR(placed->backgroundY, c.placed.backgroundY, 1e-9);
    EXPECT_NEAR(placed->crossX, c.placed.crossX, 1e-9);
    EXPECT_NEAR(placed->crossY, c.placed.crossY, 1e-9);
  }
}

// One NaN axis discards the whole reading, the good axis included, so no placement is given.
// Infinity is treated differently: it still counts as full tilt.
TEST(HomeTiltPlacement, ANonNumberReadingIsIgnored) {
  const platform::Bounds content{0, 0, 480, 320};
  EXPECT_EQ(tiltPlacement(kNaN, 0, content), std::nullopt);
  EXPECT_EQ(tiltPlacement(0, kNaN, content), std::nullopt);
  EXPECT_EQ(tiltPlacement(kNaN, kNaN, content), std::nullopt);
}

}  // namespace
}  // namespace vostrel::scenes::home
