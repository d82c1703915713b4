// The battle weather: what a mission fixes, what comes from the real weather and the clock,
// and the developer's switches over both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defines.hpp"
#include "model/weather.hpp"
#include "model/weather_spec.hpp"

namespace vostrel {
namespace {

using platform::Json;
namespace ENV = C::ENVIRONMENT;

constexpr double kHourMs = 3'600'000;
constexpr double kLondonWinterNoon = 1'450'699'200'000;  // 2015-12-21 12:00 UTC, moon phase 4
constexpr double kJune21 = 1'434'844'800'000;            // 2015-06-21 00:00 UTC, moon phase 2

// Knows the two dates of this file and no others: a time from 2015-12-21 00:00 on gives that day,
// and an earlier one gives 21 June. A case at another date needs a branch of its own, or its
// expected moon will be wrong.
CalendarTime utcDateOf(double ms) {
  CalendarTime t;
  if (ms >= kLondonWinterNoon - 12 * kHourMs) {
    t.year = 2015, t.month = 12, t.day = 21;
  } else {
    t.year = 2015, t.month = 6, t.day = 21;
  }
  return t;
}

// Heavy rain, strong wind and heat in London: every real value differs from a default.
Json stormyLondon() {
  // The wind of 30 is STRONG, 305.15 K is 32 degrees and HOT, and rain of 6 is past the limit for
  // light. The entry starts at midnight, so both the noon and the evening cases fall inside its
  // day.
  return {{"summary",
           {{"list",
             {{{"dt", kLondonWinterNoon - 12 * kHourMs},
               {"speed", 30},
               {"deg", 90},
               {"temp", {{"day", 305.15}, {"min", 300.15}, {"max", 310.15}}},
               {"rain", 6}}}}}},
          {"location", {{"lat", 51.5}, {"lng", -0.12}}}};
}

// Builds the whole expected record, so a case also fails on a field too many or too few. day, dark
// and weather are Json because dark holds either false or the DARK number.
Json spec(Json day, Json dark, Json weather, bool little, int wind, int temp, int moon = 4,
          bool fixed = false) {
  // The moon rule is derived from the phase for new moon and other moons alone. The cases use
  // phases 4 and 2; a full-moon case would need more here.
  return {{"fixedWeather", fixed}, {"day", day},
          {"dark", dark},          {"weather", weather},
          {"little", little},      {"wind", wind},
          {"temp", temp},          {"moon", moon == 1 ? ENV::NEWMOON : ENV::OTHERMOON},
          {"moonState", moon}};
}

struct Case {
  const char* name;
  Json report;
  Json input;
  double nowMs;
  Json expected;
};

TEST(WeatherSpec, MissionFieldsRealFieldsAndTheClock) {
  const Json stormy = stormyLondon();
  const Json none = Json::object();
  const double noon = kLondonWinterNoon;
  // London's sunset on this date is about 0.662 of the day, or 15:53 UTC, so 20:00 is well into
  // the night.
  const double evening = kLondonWinterNoon + 8 * kHourMs;  // 20:00, after London's sunset
  // A fixed mission takes defaults for its unset fields, others take real values, and REALWEATHER
  // asks for one real field within a fixed mission. A negative DARK forbids darkness even at
  // night. The moon follows the date in both. A null input works like an empty record. Without a
  // report or place the day runs from 0.25 to 0.75, with 06:00 included and 18:00 not.
  const std::vector<Case> cases = {
      {"fixed with no field: every default",
       stormy,
       {{"fixedWeather", true}},
       noon,
       spec(ENV::DAY, false, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 4, true)},
      {"real by day", stormy, Json::object(), noon,
       spec(ENV::DAY, false, ENV::RAIN, false, ENV::STRONG, ENV::HOT)},
      {"real after sunset", stormy, Json(), evening,
       spec(ENV::NIGHT, ENV::DARK, ENV::RAIN, false, ENV::STRONG, ENV::HOT)},
      {"night asked, not fixed: its darkness and the rest real",
       stormy,
       {{"day", ENV::NIGHT}},
       noon,
       spec(ENV::NIGHT, ENV::DARK, ENV::RAIN, false, ENV::STRONG, ENV::HOT)},
      {"fixed night that forbids darkness",
       stormy,
       {{"fixedWeather", true}, {"dark", -ENV::DARK}, {"day", ENV::NIGHT}},
       noon,
       spec(ENV::NIGHT, false, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 4, true)},
      {"fixed but the real wind",
       stormy,
       {{"fixedWeather", true}, {"wind", ENV::REALWEATHER}},
       noon,
       spec(ENV::DAY, false, ENV::CLEAR, false, ENV::STRONG, ENV::ROOMTEMP, 4, true)},
      {"indoors: no wind and room temperature whatever the weather",
       stormy,
       {{"weather", ENV::INTERIOR}},
       noon,
       spec(ENV::DAY, false, ENV::INTERIOR, false, ENV::CALM, ENV::ROOMTEMP)},
      {"no report: clear, calm, mild; night until 06:00 UTC", none, Json::object(),
       kJune21 + 5.9 * kHourMs,
       spec(ENV::NIGHT, ENV::DARK, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 2)},
      {"no report: day from 06:00 UTC", none, Json::object(), kJune21 + 6 * kHourMs,
       spec(ENV::DAY, false, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 2)},
      {"no report: night again from 18:00 UTC", none, Json::object(), kJune21 + 18 * kHourMs,
       spec(ENV::NIGHT, ENV::DARK, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 2)},
      {"far east: day in the UTC morning",
       none,
       {{"lat", 35.68}, {"lng", 139.69}},
       kJune21 + 1 * kHourMs,
       spec(ENV::DAY, false, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 2)},
      {"far east: the sun is up before UTC midnight, yet it counts as night",
       none,
       {{"lat", 35.68}, {"lng", 139.69}},
       kJune21 + 22 * kHourMs,
       spec(ENV::NIGHT, ENV::DARK, ENV::CLEAR, false, ENV::CALM, ENV::ROOMTEMP, 2)},
  };
  const DevWeatherSwitches off;
  for (const Case& c : cases) {
    Weather weather;
    weather.init(c.report);
    // The clock compares the fraction of the UTC day with that day's sun times. For Tokyo, sunrise
    // is -0.19 and sunset 0.417: 01:00 is 0.042 and day, while 22:00 is 0.917 and night, though
    // the next sunrise, at about 19:26 UTC, has passed.
    const Json built = buildWeatherSpec(
        c.input, {.nowMs = c.nowMs, .utc = utcDateOf(c.nowMs), .weather = weather, .dev = off});
    EXPECT_EQ(built, c.expected) << c.name << "\n" << built.dump();
  }
}

TEST(WeatherSpec, MissionValuesAndDuskPassThrough) {
  Weather weather;
  weather.init(stormyLondon());
  const DevWeatherSwitches off;
  const Json built =
      buildWeatherSpec({{"weather", ENV::FOG}, {"dusk", "evening"}, {"little", true}},
                       {.nowMs = kLondonWinterNoon,
                        .utc = utcDateOf(kLondonWinterNoon),
                        .weather = weather,
                        .dev = off});
  EXPECT_EQ(built["weather"], ENV::FOG);
  // The mission's text is handed on unchanged, in contrast to the developer switch, which is a
  // bool and gets turned into a text.
  EXPECT_EQ(built["dusk"], "evening");
  EXPECT_EQ(built["little"], true);
  // The real wind of 30 shows through although the mission sets its own weather, because it is not
  // marked as fixed.
  EXPECT_EQ(built["wind"], ENV::STRONG) << "not fixed: the unset fields stay real";
}

TEST(WeatherSpec, DeveloperSwitchesOverrideAndTheirWeatherOnlyTheRealOne) {
  Weather weather;
  weather.init(stormyLondon());
  DevWeatherSwitches dev;
  dev.day = ENV::NIGHT;
  dev.dusk = true;
  dev.weather = ENV::SNOW;
  dev.wind = ENV::CALM;
  dev.moon = ENV::FULLMOON;
  // The inputs refer to dev and weather instead of copying them, so both must outlive this record,
  // and a later change to dev shows in the next build.
  const WeatherSpecInputs in{.nowMs = kLondonWinterNoon,
                             .utc = utcDateOf(kLondonWinterNoon),
                             .weather = weather,
                             .dev = dev};
  const Json real = buildWeatherSpec(Json::object(), in);
  EXPECT_EQ(real["day"], ENV::NIGHT);
  EXPECT_EQ(real["dark"], ENV::DARK) << "darkness follows the day the switch set";
  // A dusk switch that is on gives the text "morning", not true.
  EXPECT_EQ(real["dusk"], "morning");
  EXPECT_EQ(real["weather"], ENV::SNOW);
  EXPECT_EQ(real["wind"], ENV::CALM);
  // The switch replaces the rule but not the phase number, so moon and moonState may disagree in a
  // built record.
  EXPECT_EQ(real["moon"], ENV::FULLMOON);
  EXPECT_EQ(real["moonState"], 4) << "the phase stays the date's";

  const Json fixed = buildWeatherSpec({{"fixedWeather", true}, {"weather", ENV::FOG}}, in);
  EXPECT_EQ(fixed["weather"], ENV::FOG) << "the switch leaves a mission's own weather alone";

  // Reaches the next build through the same inputs, which hold a reference to dev.
  dev.weather = ENV::INTERIOR;
  const Json indoors = buildWeatherSpec(Json::object(), in);
  EXPECT_EQ(indoors["weather"], ENV::INTERIOR);
  // The real temperature is HOT, so ROOMTEMP can only come from the indoor rule. The wind would
  // prove nothing here, as its switch is already CALM.
  EXPECT_EQ(indoors["temp"], ENV::ROOMTEMP) << "an indoor switch takes the temperature in too";
}

}  // namespace
}  // namespace vostrel
