#pragma once
// The weather model: the last weather report the game server sent for the player's place, and
// what the game reads of it at a moment: temperature, wind, rain and snow with their rules, and
// the sun's times. It shows nothing and shares nothing: every answer is a value.
//
// A report is {detail, summary: {list}, location}: 3-hourly and daily entries in time order,
// `dt` in ms since 1970 UTC, kelvin, mph, degrees and millimetres.
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "model/weather_rules.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct WindReading {
  double speed = 0;  // mph
  std::optional<std::string> intensity;
  std::optional<int> rule;
  double deg = 0;
  std::optional<std::string> direction;
  bool operator==(const WindReading&) const = default;
};

struct TemperatureReading {
  int temp = 0, max = 0, min = 0;  // whole degrees Celsius
  int rule = 0;
  bool operator==(const TemperatureReading&) const = default;
};

struct WeatherNow {
  std::optional<double> dt;  // the chosen daily entry's
  std::optional<double> clouds;
  std::optional<WindReading> wind;
  std::optional<double> pressure;
  std::optional<TemperatureReading> temp;
  double rain = 0, snow = 0;                 // mm
  platform::Json weatherId, gameId;          // as the report gives them; null when absent
  int rule = 0;                              // CLEAR, RAIN or SNOW
  std::optional<bool> little;                // light rain or snow; unset when clear
  double noon = 0, sunrise = 0, sunset = 0;  // seconds after 00:00 UTC
  bool operator==(const WeatherNow&) const = default;
};

struct WeatherReading {
  std::optional<platform::Json> location;
  SunTimes sun;  // fractions of the UTC day
  WeatherNow weather;
  bool operator==(const WeatherReading&) const = default;
};

class Weather {
 public:
  // Keeps a copy of the report (an empty one for anything but a record) and forgets every
  // reading worked out from the old one.
  Weather& init(const platform::Json& report = platform::Json::object());

  const platform::Json& getCached() const { return report_; }
  std::optional<platform::Json> getLocation() const;
  std::optional<platform::Json> getWeatherHead() const;   // the first 3-hourly entry
  std::optional<platform::Json> getWeatherToday() const;  // the first daily entry

  // The reading at `timeMs`. A given lat or lng wins over the report's place for the sun.
  WeatherReading getWeather(double timeMs, std::optional<double> lat = std::nullopt,
                            std::optional<double> lng = std::nullopt) const;

  // Whether a condition (a weather, wind, temperature or moon rule of C::ENVIRONMENT) holds at
  // `timeMs`, the moon read for the given local date. Environment items -n count as owned
  // while condition n holds.
  bool conditionHolds(int condition, double timeMs, int year, int month, int day) const;

 private:
  using Key = std::tuple<double, std::optional<double>, std::optional<double>>;
  // Readings repeat for a screen that asks each frame; the bound keeps a long run small.
  static constexpr std::size_t kCacheLimit = 256;

  WeatherReading compute(double timeMs, std::optional<double> lat, std::optional<double> lng) const;

  platform::Json report_ = platform::Json::object();
  mutable std::map<Key, WeatherReading> cache_;
};

}  // namespace vostrel
