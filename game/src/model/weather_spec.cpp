/*
 * Builds the battle's weather field by field from three sources: the mission's input, the real
 * reading for its place and time, and the developer switches. For most fields the mission's value
 * or the real one is written first and a set switch then replaces it. The order of fields matters,
 * since darkness is worked out from the day value already in the spec, switch included.
 */
#include "model/weather_spec.hpp"

#include <cmath>
#include <optional>

#include "core/defines.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;
namespace ENV = C::ENVIRONMENT;

constexpr double kDayMs = 86'400'000;
constexpr const char* kMorning = "morning";


bool isSet(const Json& value) { return !value.is_null() && value != false; }
bool isCode(const Json& value, int code) { return value.is_number() && value == code; }

std::optional<double> coordinate(const Json& input, const char* key) {
  const Json& value = util::member(input, key);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

}  // namespace

Json buildWeatherSpec(const Json& input, const WeatherSpecInputs& in) {
  const bool fixed = util::member(input, "fixedWeather") == true;
  const WeatherReading reading =
      in.weather.getWeather(in.nowMs, coordinate(input, "lat"), coordinate(input, "lng"));
  const WeatherNow& real = reading.weather;
  // The UTC time of day, compared with the sun's fractions as they stand (below 0 or above 1
  // included), so a place far east has night between its real sunrise and UTC midnight.
  const double dayMs = in.nowMs - std::floor(in.nowMs / kDayMs) * kDayMs;
  const bool beforeSunrise = dayMs < reading.sun.sunrise * kDayMs;
  // The moment of sunset is already night. Where the sun never rises both ends sit at noon, so one
  // of the two tests holds at any time and it is night.
  const bool afterSunset = dayMs >= reading.sun.sunset * kDayMs;
  const bool indoors =
      isCode(util::member(input, "weather"), ENV::INTERIOR) || isCode(in.dev.weather, ENV::INTERIOR);

  auto fromMission = [&](const char* key) {
    const Json& value = util::member(input, key);
    // With fixedWeather a missing field still belongs to the mission and gets its default; without
    // it, null or false means the real value. REALWEATHER asks for the real value in both cases.
    return !isCode(value, ENV::REALWEATHER) && (fixed || isSet(value));
  };
  auto orElse = [&](const char* key, Json fallback) {
    const Json& value = util::member(input, key);
    return value.is_null() ? fallback : value;
  };

  Json spec = Json::object();
  spec["fixedWeather"] = fixed;

  spec["day"] = fromMission("day") ? orElse("day", ENV::DAY)
                                   : Json(beforeSunrise || afterSunset ? ENV::NIGHT : ENV::DAY);
  if (isSet(in.dev.day)) spec["day"] = in.dev.day;

  // A fixed mission may have no dusk at all, so the null check keeps the key out of the spec.
  if (fromMission("dusk") && !util::member(input, "dusk").is_null()) spec["dusk"] = util::member(input, "dusk");
  if (isSet(in.dev.dusk)) spec["dusk"] = in.dev.dusk == true ? Json(kMorning) : in.dev.dusk;

  const bool isDay = isCode(spec["day"], ENV::DAY);
  if (fromMission("dark")) {
    const Json& dark = util::member(input, "dark");
    if (isCode(dark, -ENV::DARK)) {
      spec["dark"] = false;
    } else {
      // A fixed mission that leaves dark out gets darkness for any day value but DAY; the real
      // branch below darkens only NIGHT.
      spec["dark"] = dark.is_null() ? (isDay ? Json(false) : Json(ENV::DARK)) : dark;
    }
  } else {
    spec["dark"] = isCode(spec["day"], ENV::NIGHT) ? Json(ENV::DARK) : Json(false);
  }
  if (isSet(in.dev.dark)) spec["dark"] = in.dev.dark;

  if (fromMission("weather")) {
    spec["weather"] = orElse("weather", ENV::CLEAR);
  } else {
    spec["weather"] = indoors ? ENV::INTERIOR : real.rule;
    if (isSet(in.dev.weather)) spec["weather"] = in.dev.weather;
  }

  spec["little"] =
      fromMission("little") ? orElse("little", false) : Json(real.little.value_or(false));
  if (isSet(in.dev.little)) spec["little"] = in.dev.little;

  // The reading may lack wind, or a rule for it; both count as CALM.
  const int realWind = real.wind && real.wind->rule ? *real.wind->rule : ENV::CALM;
  spec["wind"] =
      fromMission("wind") ? orElse("wind", ENV::CALM) : Json(indoors ? ENV::CALM : realWind);
  if (isSet(in.dev.wind)) spec["wind"] = in.dev.wind;

  const int realTemp = real.temp ? real.temp->rule : ENV::ROOMTEMP;
  spec["temp"] = fromMission("temp") ? orElse("temp", ENV::ROOMTEMP)
                                     : Json(indoors ? ENV::ROOMTEMP : realTemp);
  if (isSet(in.dev.temp)) spec["temp"] = in.dev.temp;

  const MoonPhase moon = getMoonPhase(in.utc.year, in.utc.month, in.utc.day);
  spec["moon"] = moon.rule;
  spec["moonState"] = moon.phase;
  // The switch changes the rule only: moonState keeps the phase of the UTC date.
  if (isSet(in.dev.moon)) spec["moon"] = in.dev.moon;
  return spec;
}

}  // namespace vostrel
