/*
 * Reads the loosely typed weather record into flags, the moon to show and the weather layer's
 * look, and merges changes into it. Fields are read through code() and flag(), which take a
 * missing field as 0 or off rather than throwing.
 */
#include "battle/control/battle_weather.hpp"

#include "core/defines_core.hpp"

namespace vostrel::battle {
namespace {

namespace E = C::ENVIRONMENT;

// A string or a boolean reads as 0 too, and a fraction is cut, 2.7 to 2.
int code(const platform::Json& spec, const char* key) {
  if (!spec.is_object()) return 0;
  const auto it = spec.find(key);
  if (it == spec.end() || !it->is_number()) return 0;
  return it->get<int>();
}

// A flag of the record: false, absent and null read as off; true or any value as on.
bool flag(const platform::Json& spec, const char* key) {
  if (!spec.is_object()) return false;
  const auto it = spec.find(key);
  if (it == spec.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // A number counts as on whatever its value, so {"little": 0} is on.
  return true;
}

}  // namespace

// The full-moon flag takes the record's moon even indoors, where moonShown() gives the new moon.
WeatherFlags weatherFlags(const platform::Json& spec) {
  const int temp = code(spec, "temp");
  const bool interior = code(spec, "weather") == E::INTERIOR;
  return WeatherFlags{
      .isDark = code(spec, "dark"),
      .isSun = code(spec, "day") == E::DAY && !interior,
      .isInterior = interior,
      .isLittleWeather = flag(spec, "little"),
      .isDusk = flag(spec, "dusk"),
      .isHot = temp == E::HOT,
      .isWarm = temp == E::WARM,
      .isCold = temp == E::COLD,
      .isFreezing = temp == E::FREEZING,
      .isFullMoon = code(spec, "moon") == E::FULLMOON,
  };
}

int moonShown(const platform::Json& spec) {
  return code(spec, "weather") == E::INTERIOR ? E::NEWMOON : code(spec, "moon");
}

WeatherLook weatherLook(const platform::Json& spec) {
  const WeatherFlags f = weatherFlags(spec);
  return WeatherLook{.weather = code(spec, "weather"),
                     .little = f.isLittleWeather,
                     .wind = code(spec, "wind"),
                     .dark = f.isDark,
                     .moon = moonShown(spec),
                     .dusk = f.isDusk};
}

// Nested objects are replaced whole, and a null is copied as a value, not taken as a removal:
// {"wind": 1, "moon": 2} changed by {"wind": null} keeps its moon and has a null wind, which
// code() reads as 0.
void mergeWeather(platform::Json& spec, const platform::Json& change) {
  if (!spec.is_object()) spec = platform::Json::object();
  if (!change.is_object()) return;
  for (auto it = change.begin(); it != change.end(); ++it) spec[it.key()] = it.value();
}

}  // namespace vostrel::battle
