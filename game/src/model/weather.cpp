/*
 * Turns a raw report into a reading for one moment. The daily entry is taken first, the 3-hourly
 * one refines it, and only then is the rain or snow rule settled from the final amounts; the sun's
 * times come from the place. Results are cached by time and coordinates until a new report comes
 * in. Fields missing from the report leave their part unset or at its default.
 */
#include "model/weather.hpp"

#include <algorithm>
#include <utility>

#include "core/defines.hpp"

namespace vostrel {
namespace {

using platform::Json;
namespace ENV = C::ENVIRONMENT;

constexpr double kSecondsPerDay = 86400;
constexpr double kWetMm = 2;    // from here on it rains or snows
constexpr double kHeavyMm = 5;  // from here on it is no longer light

// Points into the record, so the result is good only while the record lives unchanged. Null stands
// for a missing key and for a value that is not a record.
const Json* member(const Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

std::optional<double> number(const Json& record, const char* key) {
  const Json* value = member(record, key);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

const Json* nonEmptyList(const Json& record, const char* key) {
  const Json* list = member(record, key);
  return list && list->is_array() && !list->empty() ? list : nullptr;
}

// The last entry at or before the time, else the first; with its position.
std::pair<const Json*, std::size_t> entryAt(const Json& list, double timeMs) {
  // The list must not be empty. With dt 100, 200, 300 a time of 250 picks position 1, and a time
  // of 50 stays at position 0.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto dt = number(list[i], "dt");
    // The search does not stop early, so the last match in list order wins; that is the latest one
    // only while the list is in time order.
    if (dt && *dt <= timeMs) chosen = i;
  }
  return {&list[chosen], chosen};
}

WindReading windOf(double speed, double deg) {
  WindReading wind;
  wind.speed = speed;
  wind.deg = deg;
  if (const auto label = getWindIntensity(speed)) wind.intensity = std::string(*label);
  wind.rule = getWindRule(speed);
  if (const auto direction = getWindDirection(deg)) wind.direction = std::string(*direction);
  return wind;
}

void takeCondition(const Json& entry, WeatherNow& now) {
  const Json* list = member(entry, "weather");
  // Leaves the ids as they are, so a 3-hourly entry without a condition keeps the daily one.
  if (!list || !list->is_array() || list->empty() || !(*list)[0].is_object()) return;
  const Json& first = (*list)[0];
  const Json* id = member(first, "id");
  const Json* game = member(first, "gameWeather");
  // Once a condition is present both ids are replaced, a missing one by null, so the two never
  // come from different entries.
  now.weatherId = id ? *id : Json();
  now.gameId = game ? *game : Json();
}

void fromDaily(const Json& entry, WeatherNow& now) {
  now.dt = number(entry, "dt");
  now.clouds = number(entry, "clouds");
  // A daily entry has speed and degrees at its top level, while a 3-hourly one nests them under
  // "wind".
  if (const auto speed = number(entry, "speed")) {
    now.wind = windOf(*speed, number(entry, "deg").value_or(0));
  }
  now.pressure = number(entry, "pressure");
  if (const Json* temp = member(entry, "temp")) {
    if (const auto day = number(*temp, "day")) {
      TemperatureReading t;
      t.temp = kelvinToCelsius(*day);
      // A missing max or min falls back to the day's value, so the range collapses to one
      // temperature instead of reaching to 0.
      t.max = kelvinToCelsius(number(*temp, "max").value_or(*day));
      t.min = kelvinToCelsius(number(*temp, "min").value_or(*day));
      t.rule = getTemperatureRule(t.temp);
      now.temp = t;
    }
  }
  now.rain = number(entry, "rain").value_or(0);
  now.snow = number(entry, "snow").value_or(0);
  takeCondition(entry, now);
}

// Overwrites only what the 3-hourly entry gives; the rest stays as fromDaily left it.
void refineWithDetail(const Json& entry, WeatherNow& now) {
  if (const Json* clouds = member(entry, "clouds")) {
    if (const auto all = number(*clouds, "all")) now.clouds = all;
  }
  if (const Json* wind = member(entry, "wind")) {
    if (const auto speed = number(*wind, "speed")) {
      now.wind = windOf(*speed, number(*wind, "deg").value_or(0));
    }
  }
  if (const Json* main = member(entry, "main")) {
    if (const auto pressure = number(*main, "pressure")) now.pressure = pressure;
    if (const auto kelvin = number(*main, "temp")) {
      TemperatureReading t = now.temp.value_or(TemperatureReading{});
      const int celsius = kelvinToCelsius(*kelvin);
      // Without a daily temperature the range starts at the current one. From the zeros of an
      // empty reading, 20 degrees with a low of 18 would give a min of 0.
      if (!now.temp) t.max = t.min = celsius;
      t.temp = celsius;
      t.rule = getTemperatureRule(celsius);
      // The range only widens: a daily 12 to 20 with a 3-hourly 14 to 23 becomes 12 to 23.
      if (const auto low = number(*main, "temp_min"))
        t.min = std::min(t.min, kelvinToCelsius(*low));
      if (const auto high = number(*main, "temp_max"))
        t.max = std::max(t.max, kelvinToCelsius(*high));
      now.temp = t;
    }
  }
  if (const Json* rain = member(entry, "rain")) {
    // Here rain is a record with a "3h" amount; a plain number is ignored and the daily amount
    // stays.
    if (const auto mm = number(*rain, "3h")) now.rain = *mm;
  }
  if (const Json* snow = member(entry, "snow")) {
    if (const auto mm = number(*snow, "3h")) now.snow = *mm;
  }
  takeCondition(entry, now);
}

void settleRule(WeatherNow& now) {
  // Rain wins over snow: 3 mm of rain with 6 mm of snow is light rain. The limits are inclusive,
  // so 2 mm is already wet and 5 mm no longer light.
  if (now.rain >= kWetMm) {
    now.rule = ENV::RAIN;
    now.little = now.rain < kHeavyMm;
  } else if (now.snow >= kWetMm) {
    now.rule = ENV::SNOW;
    now.little = now.snow < kHeavyMm;
  } else {
    now.rule = ENV::CLEAR;
  }
}

}  // namespace

Weather& Weather::init(const Json& report) {
  report_ = report.is_object() ? report : Json::object();
  // The cache key does not name the report, so old readings would otherwise answer for the new
  // one.
  cache_.clear();
  return *this;
}

std::optional<Json> Weather::getLocation() const {
  const Json* location = member(report_, "location");
  // An explicit null counts as no location.
  if (!location || location->is_null()) return std::nullopt;
  return *location;
}

std::optional<Json> Weather::getWeatherHead() const {
  const Json* detail = nonEmptyList(report_, "detail");
  if (!detail) return std::nullopt;
  return (*detail)[0];
}

std::optional<Json> Weather::getWeatherToday() const {
  const Json* summary = member(report_, "summary");
  const Json* list = summary ? nonEmptyList(*summary, "list") : nullptr;
  if (!list) return std::nullopt;
  return (*list)[0];
}

WeatherReading Weather::getWeather(double timeMs, std::optional<double> lat,
                                   std::optional<double> lng) const {
  // Coordinates left out and the same coordinates passed in are separate keys, though both may
  // give the same reading.
  const Key key{timeMs, lat, lng};
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  // The whole cache goes at the limit, which costs only recomputing; callers hold copies, so their
  // readings are unaffected.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  return cache_.emplace(key, compute(timeMs, lat, lng)).first->second;
}

WeatherReading Weather::compute(double timeMs, std::optional<double> lat,
                                std::optional<double> lng) const {
  WeatherReading reading;
  reading.location = getLocation();
  WeatherNow& now = reading.weather;

  const Json* summary = member(report_, "summary");
  if (const Json* daily = summary ? nonEmptyList(*summary, "list") : nullptr) {
    const auto [entry, index] = entryAt(*daily, timeMs);
    fromDaily(*entry, now);
    // The 3-hourly entries cover the first day only.
    if (const Json* detail = index == 0 ? nonEmptyList(report_, "detail") : nullptr) {
      refineWithDetail(*entryAt(*detail, timeMs).first, now);
    }
  }
  settleRule(now);

  if (reading.location) {
    // Filled in separately, so a given lat can be paired with the report's lng.
    if (!lat) lat = number(*reading.location, "lat");
    if (!lng) lng = number(*reading.location, "lng");
  }
  // Both coordinates are needed; with either one missing the sun's times stay at their defaults.
  reading.sun = lat && lng ? getSunriseSunset(timeMs, *lat, *lng) : SunTimes{};
  // A fraction of the day becomes seconds: 0.5 gives 43200.
  now.noon = reading.sun.noon * kSecondsPerDay;
  now.sunrise = reading.sun.sunrise * kSecondsPerDay;
  now.sunset = reading.sun.sunset * kSecondsPerDay;
  return reading;
}

bool Weather::conditionHolds(int condition, double timeMs, int year, int month, int day) const {
  const WeatherReading reading = getWeather(timeMs);
  const WeatherNow& now = reading.weather;
  // The condition is compared with all four rules, so a code shared by two kinds would hold for
  // either. A wind without a rule matches nothing, and the moon is worked out only if the weather
  // did not match.
  return condition == now.rule || (now.wind && now.wind->rule == condition) ||
         (now.temp && now.temp->rule == condition) ||
         getMoonPhase(year, month, day).rule == condition;
}

}  // namespace vostrel
