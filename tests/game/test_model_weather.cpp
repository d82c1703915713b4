// The weather model: the rules and conversions, the sun and the moon, and which entries of a
// report make the reading at a moment.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "model/weather.hpp"
#include "model/weather_rules.hpp"

namespace vostrel {
namespace {

using platform::Json;
namespace ENV = C::ENVIRONMENT;

constexpr double kHourMs = 3'600'000;
constexpr double kDayMs = 24 * kHourMs;
constexpr double kT0 = 1'798'502'400'000;  // 2026-12-29 00:00 UTC
// Sun times are fractions of a day, so this allows 8.64 seconds either way.
constexpr double kSunTolerance = 1e-4;

// The points are 22.5 degrees apart and each sector starts at its point's own angle instead of
// being centred on it. So 200 is still S, as the next point starts at 202.5, and 359 is NNW, not
// N.
TEST(WeatherRules, WindDirectionCoversEachPointFromItsOwnAngleUp) {
  const std::vector<std::pair<double, std::optional<std::string_view>>> cases = {
      {0, "N"},       {22.4, "N"},  {22.5, "NNE"},        {44.9, "NNE"},
      {90, "E"},      {180, "S"},   {200, "S"},           {337.4, "NW"},
      {337.5, "NNW"}, {359, "NNW"}, {-0.1, std::nullopt},
  };
  // A negative bearing lies below the first bound and gives no direction; it is not wrapped round
  // to 360.
  for (const auto& [bearing, expected] : cases) {
    EXPECT_EQ(getWindDirection(bearing), expected) << bearing;
  }
}

// Labels are finer than rules: "gale" from 28 and "severe" from 47 share STRONG, and "storm" and
// "hurricane" share STORM. A speed equal to a bound belongs to the upper band, so 6.99 is calm and
// 7 windy.
TEST(WeatherRules, WindLabelsAndRulesByLowerBound) {
  struct Case {
    double mph;
    std::optional<std::string_view> label;
    std::optional<int> rule;
  };
  const std::vector<Case> cases = {
      {0, "calm", ENV::CALM},      {6.99, "calm", ENV::CALM},     {7, "windy", ENV::WINDY},
      {27.9, "windy", ENV::WINDY}, {28, "gale", ENV::STRONG},     {47, "severe", ENV::STRONG},
      {55, "storm", ENV::STORM},   {74, "hurricane", ENV::STORM}, {-1, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A negative speed falls below both tables and gives an empty optional, not calm.
    EXPECT_EQ(getWindIntensity(c.mph), c.label) << c.mph;
    EXPECT_EQ(getWindRule(c.mph), c.rule) << c.mph;
  }
}

// The bounds differ in kind: 30 and 25 belong to the warmer rule, while 10 and 0 belong to the
// colder one. So 25 is WARM but 10 is COLD, and 10.1 is needed for ROOMTEMP.
TEST(WeatherRules, TemperatureRulesTestHotFirstThenFreezing) {
  const std::vector<std::pair<double, int>> cases = {
      {45, ENV::HOT},        {30, ENV::HOT},        {29.9, ENV::WARM}, {25, ENV::WARM},
      {24.9, ENV::ROOMTEMP}, {10.1, ENV::ROOMTEMP}, {10, ENV::COLD},   {0.1, ENV::COLD},
      {0, ENV::FREEZING},    {-20, ENV::FREEZING},
  };
  for (const auto& [celsius, rule] : cases) EXPECT_EQ(getTemperatureRule(celsius), rule) << celsius;
}

TEST(WeatherRules, ConversionsRoundAsTheScreensShowThem) {
  // Rounds to the nearest degree: 283.65 K is 10.5 and gives 11, 272.66 K is -0.49 and gives 0,
  // 272.64 K is -0.51 and gives -1.
  const std::vector<std::pair<double, int>> kelvin = {{273.15, 0},  {283.65, 11}, {298.14, 25},
                                                      {303.15, 30}, {272.66, 0},  {272.64, -1}};
  for (const auto& [k, c] : kelvin) EXPECT_EQ(kelvinToCelsius(k), c) << k;
  // Fahrenheit drops the fraction where Celsius rounds: 37 degrees is 98.6 and gives 98, and -0.5
  // is 31.1 and gives 31.
  const std::vector<std::pair<double, int>> fahrenheit = {
      {37, 98}, {-0.5, 31}, {0, 32}, {-40, -40}};
  for (const auto& [c, f] : fahrenheit) EXPECT_EQ(celsiusToFahrenheit(c), f) << c;
  EXPECT_DOUBLE_EQ(milesToKilometers(10), 16.09344);
}

TEST(WeatherRules, SunTimesForKnownPlacesAndDates) {
  struct Case {
    const char* name;
    double timeMs, lat, lng;
    SunTimes expected;
  };
  // The expected times are fractions of the UTC day: London's sunrise of 0.33583 is about 08:04.
  // Tokyo's of -0.19055 is negative because it falls about 4.6 hours before UTC midnight, so
  // callers cannot assume a range of 0 to 1.
  const std::vector<Case> cases = {
      {"London, winter solstice", 1'450'699'200'000, 51.5, -0.12, {0.49890, 0.33583, 0.66197}},
      {"equator and meridian, equinox", 1'426'852'800'000, 0, 0, {0.50524, 0.25292, 0.75755}},
      {"Tokyo, summer: rises the UTC day before",
       1'434'844'800'000,
       35.68,
       139.69,
       {0.11310, -0.19055, 0.41674}},
  };
  for (const Case& c : cases) {
    const SunTimes sun = getSunriseSunset(c.timeMs, c.lat, c.lng);
    EXPECT_NEAR(sun.noon, c.expected.noon, kSunTolerance) << c.name;
    EXPECT_NEAR(sun.sunrise, c.expected.sunrise, kSunTolerance) << c.name;
    EXPECT_NEAR(sun.sunset, c.expected.sunset, kSunTolerance) << c.name;
  }
}

TEST(WeatherRules, PolarDayAndNightGiveWholeOrEmptyDaysNeverNaN) {
  const double june = 1'434'844'800'000;
  const SunTimes polarDay = getSunriseSunset(june, 80, 15);
  // The hour angle of sunrise is usually found with an arccosine, whose argument leaves the range
  // -1 to 1 where the sun does not rise or set; acos then gives NaN. This is asserted first, as
  // the checks below mean nothing for NaN.
  ASSERT_FALSE(std::isnan(polarDay.sunrise) || std::isnan(polarDay.sunset));
  // Half a day on either side of noon makes the day exactly one day long.
  EXPECT_DOUBLE_EQ(polarDay.sunrise, polarDay.noon - 0.5);
  EXPECT_DOUBLE_EQ(polarDay.sunset, polarDay.noon + 0.5);

  // The same date at the opposite latitude: sunrise and sunset both fall on noon, which leaves a
  // day of no length.
  const SunTimes polarNight = getSunriseSunset(june, -80, 15);
  EXPECT_DOUBLE_EQ(polarNight.sunrise, polarNight.noon);
  EXPECT_DOUBLE_EQ(polarNight.sunset, polarNight.noon);
}

// A phase number comes with its rule: 5 goes with FULLMOON, 1 with NEWMOON and 4 with OTHERMOON.
// Months are counted from 1.
TEST(WeatherRules, MoonPhasesOfKnownDates) {
  struct Case {
    int year, month, day;
    MoonPhase expected;
  };
  const std::vector<Case> cases = {
      {2015, 7, 31, {5, ENV::FULLMOON}},
      {2015, 7, 16, {1, ENV::NEWMOON}},
      {2015, 1, 1, {4, ENV::OTHERMOON}},  // January counts as the 13th month of 2014
      {2000, 1, 21, {5, ENV::FULLMOON}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getMoonPhase(c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

// Two daily entries a day apart from kT0, and 3-hourly entries from `detailFrom`, each set of
// figures distinct so a reading tells which entry it came from.
Json fixtureReport(double detailFrom = kT0) {
  // Wraps one condition in a list, the shape a report uses. The id comes out of a reading as
  // weatherId and gameWeather as gameId.
  auto condition = [](int id, int game) {
    return Json::array({{{"id", id}, {"gameWeather", game}}});
  };
  // Daily entries hold clouds, speed and pressure directly, while the detail entries below nest
  // them under "clouds", "wind" and "main". A reading that merges the two has to know both shapes.
  Json daily = Json::array({
      {{"dt", kT0},
       {"clouds", 10},
       {"speed", 3},
       {"deg", 10},
       {"pressure", 1000},
       {"temp", {{"day", 285.15}, {"min", 280.15}, {"max", 290.15}}},
       {"rain", 1},
       {"weather", condition(800, 1)}},
      {{"dt", kT0 + kDayMs},
       {"clouds", 20},
       {"speed", 30},
       {"deg", 100},
       {"pressure", 1010},
       {"temp", {{"day", 300.15}, {"min", 295.15}, {"max", 305.15}}},
       {"rain", 6},
       {"weather", condition(500, 2)}},
  });
  Json detail = Json::array();
  for (int i = 0; i < 2; ++i) {
    // Entry i differs in clouds (50 or 51), wind speed (10 or 11), pressure (990 or 991) and
    // condition id (600 or 601). It carries snow but no rain, and the daily entries rain but no
    // snow, so each amount shows its source.
    detail.push_back(
        {{"dt", detailFrom + i * 3 * kHourMs},
         {"clouds", {{"all", 50 + i}}},
         {"wind", {{"speed", 10 + i}, {"deg", 200}}},
         {"main",
          {{"pressure", 990 + i}, {"temp", 275.15}, {"temp_min", 270.15}, {"temp_max", 285.15}}},
         {"snow", {{"3h", 3}}},
         {"weather", condition(600 + i, 3)}});
  }
  return {{"summary", {{"list", daily}}},
          {"detail", detail},
          {"location", {{"lat", 51.5}, {"lng", -0.12}, {"city", "London"}}}};
}

TEST(WeatherReading, AnEmptyReportIsClearWithTheDefaultSunTimes) {
  Weather weather;
  weather.init();
  const WeatherReading reading = weather.getWeather(kT0);
  EXPECT_FALSE(reading.location.has_value());
  EXPECT_EQ(reading.weather.rule, ENV::CLEAR);
  // With no rain or snow the light flag is absent rather than false, which would mean heavy.
  EXPECT_FALSE(reading.weather.little.has_value());
  EXPECT_EQ(reading.weather.rain, 0);
  EXPECT_EQ(reading.weather.snow, 0);
  EXPECT_FALSE(reading.weather.temp.has_value());
  EXPECT_FALSE(reading.weather.wind.has_value());
  EXPECT_EQ(reading.sun, (SunTimes{0.5, 0.25, 0.75}));
  // The reading's own sun times are seconds into the day: 0.25 of 86400 is 21600.
  EXPECT_EQ(reading.weather.sunrise, 21600);
  EXPECT_EQ(reading.weather.noon, 43200);
  EXPECT_EQ(reading.weather.sunset, 64800);

  // The report is still empty; the coordinates come with the call and replace the default sun
  // times.
  const WeatherReading placed = weather.getWeather(1'450'699'200'000, 51.5, -0.12);
  EXPECT_NEAR(placed.sun.sunrise, 0.33583, kSunTolerance) << "a given place gives its sun";
}

TEST(WeatherReading, TheEntryChosenForTheTime) {
  struct Case {
    const char* name;
    double detailFrom, time;
    double clouds, windSpeed;
    int temp, min, max;
    double rain, snow;
    Json weatherId;
  };
  // In the refined rows the low is the detail's, 270.15 K or -3 against the day's 7, and the high
  // is the day's, 290.15 K or 17 against the detail's 12. Rain 1 comes from the day and snow 3
  // from the detail. The second-day row has plain daily figures: 27, 22 and 32 degrees, rain 6 and
  // no snow.
  const std::vector<Case> cases = {
      {"daily entries all after the time: the first, refined by the first detail", kT0,
       kT0 - kHourMs, 50, 10, 2, -3, 17, 1, 3, 600},
      {"inside the first day: the detail entry at the time refines it", kT0, kT0 + 4 * kHourMs, 51,
       11, 2, -3, 17, 1, 3, 601},
      {"inside the second day: that entry alone", kT0, kT0 + kDayMs + kHourMs, 20, 30, 27, 22, 32,
       6, 0, 500},
      {"detail entries all after the time: the first refines", kT0 + 2 * kHourMs, kT0 + kHourMs, 50,
       10, 2, -3, 17, 1, 3, 600},
  };
  for (const Case& c : cases) {
    Weather weather;
    weather.init(fixtureReport(c.detailFrom));
    const WeatherNow now = weather.getWeather(c.time).weather;
    // Wind and temperature are optional and dereferenced below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(now.wind && now.temp) << c.name;
    EXPECT_EQ(now.clouds, c.clouds) << c.name;
    EXPECT_EQ(now.wind->speed, c.windSpeed) << c.name;
    EXPECT_EQ(now.temp->temp, c.temp) << c.name;
    EXPECT_EQ(now.temp->min, c.min) << c.name << ": the lower of the day's and the detail's";
    EXPECT_EQ(now.temp->max, c.max) << c.name << ": the higher of the two";
    EXPECT_EQ(now.rain, c.rain) << c.name;
    EXPECT_EQ(now.snow, c.snow) << c.name;
    EXPECT_EQ(now.weatherId, c.weatherId) << c.name;
  }
}

TEST(WeatherReading, RefinedFiguresCarryTheirRules) {
  Weather weather;
  weather.init(fixtureReport());
  const WeatherNow now = weather.getWeather(kT0).weather;
  EXPECT_EQ(now.dt, kT0);
  EXPECT_EQ(now.pressure, 990);
  // The detail's speed of 10 is windy, while the day's 3 would be calm: the rule is worked out
  // after the figures are merged.
  EXPECT_EQ(now.wind->rule, ENV::WINDY);
  EXPECT_EQ(now.wind->intensity, "windy");
  // From the detail's 200 degrees; the day's 10 would give N.
  EXPECT_EQ(now.wind->direction, "S");
  EXPECT_EQ(now.temp->rule, ENV::COLD) << "from the detail's 2 degrees, not the day's 12";
  EXPECT_EQ(now.gameId, 3);
  // Rain of 1 is too little to count, so the detail's snow of 3 decides, and being under 5 it is
  // light.
  EXPECT_EQ(now.rule, ENV::SNOW);
  EXPECT_EQ(now.little, true);
  EXPECT_NEAR(weather.getWeather(kT0).sun.noon, getSunriseSunset(kT0, 51.5, -0.12).noon, 1e-12)
      << "the report's place gives the sun times";
}

// An amount counts from 2 upwards and is light below 5. Rain is tried first, so rain 3 with snow
// 10 is light rain. Rain of 1.9 does not count and lets snow 2 through, and the light flag then
// follows the snow.
TEST(WeatherReading, RainWinsOverSnowAndFiveMillimetresIsNoLongerLight) {
  struct Case {
    double rain, snow;
    int rule;
    std::optional<bool> little;
  };
  const std::vector<Case> cases = {
      {1.9, 0, ENV::CLEAR, std::nullopt},
      {2, 0, ENV::RAIN, true},
      {5, 0, ENV::RAIN, false},
      {3, 10, ENV::RAIN, true},
      {0, 7, ENV::SNOW, false},
      {1.9, 2, ENV::SNOW, true},
      {0, 1.99, ENV::CLEAR, std::nullopt},
  };
  for (const Case& c : cases) {
    Weather weather;
    // The entry has no wind, temperature or condition, which shows that the rule rests on the two
    // amounts alone.
    weather.init({{"summary", {{"list", {{{"dt", kT0}, {"rain", c.rain}, {"snow", c.snow}}}}}}});
    const WeatherNow now = weather.getWeather(kT0).weather;
    EXPECT_EQ(now.rule, c.rule) << c.rain << " / " << c.snow;
    EXPECT_EQ(now.little, c.little) << c.rain << " / " << c.snow;
  }
}

TEST(WeatherReading, InitForgetsReadingsOfTheOldReport) {
  Weather weather;
  weather.init(fixtureReport());
  WeatherReading first = weather.getWeather(kT0);
  first.weather.rain = 99;  // a caller's copy, not the model's
  // The same moment is read again, so a stored reading handed out by reference would show the 99.
  EXPECT_EQ(weather.getWeather(kT0).weather.rain, 1);

  weather.init();
  // Same moment, new report: a reading remembered by its time has to be dropped by init, or this
  // would still be 1.
  EXPECT_EQ(weather.getWeather(kT0).weather.rain, 0) << "no reading of the old report stays";
  EXPECT_FALSE(weather.getLocation().has_value());
}

TEST(WeatherReading, ReportPartsAreHandedOutAsCopies) {
  Weather weather;
  weather.init(fixtureReport());
  EXPECT_EQ(weather.getLocation()->at("city"), "London");
  EXPECT_EQ(weather.getWeatherHead()->at("dt"), kT0);
  // A plain number under "clouds" marks a daily entry, and 10 the first of the two.
  EXPECT_EQ(weather.getWeatherToday()->at("clouds"), 10);
  // An array replaces the old report too, so its place and entries are gone instead of staying in
  // use.
  weather.init(Json::array({1, 2}));
  EXPECT_EQ(weather.getCached(), Json::object()) << "anything but a record is an empty report";
  EXPECT_FALSE(weather.getWeatherHead().has_value());
  EXPECT_FALSE(weather.getWeatherToday().has_value());
}

// The moon is taken from the year, month and day passed in, and the other rules from the time. The
// two need not agree, so a 2015 full moon can be asked about together with a reading at kT0.
TEST(WeatherReading, ConditionHoldsForEachRuleOfTheReadingAndTheMoon) {
  Weather weather;
  weather.init(fixtureReport());
  // kT0: snow (light), windy, cold; 2015-07-31 is a full moon.
  const std::vector<std::pair<int, bool>> cases = {
      {ENV::SNOW, true},     {ENV::RAIN, false},    {ENV::WINDY, true},
      {ENV::CALM, false},    {ENV::COLD, true},     {ENV::HOT, false},
      {ENV::FULLMOON, true}, {ENV::NEWMOON, false}, {ENV::DAY, false},
  };
  for (const auto& [condition, holds] : cases) {
    EXPECT_EQ(weather.conditionHolds(condition, kT0, 2015, 7, 31), holds) << condition;
  }
}

}  // namespace
}  // namespace vostrel
