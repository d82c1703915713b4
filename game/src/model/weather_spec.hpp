#pragma once
// The weather a battle is fought under: day or night, darkness, sky, light or heavy rain or
// snow, wind, temperature and moon. A mission's own weather input may fix any field or ask for
// the real one (C::ENVIRONMENT::REALWEATHER); the real values come from the weather model at
// the mission's place and the clock.
//
// Input fields (all optional): fixedWeather, lat, lng, day, dusk, dark (-DARK forbids
// darkness), weather, little, wind, temp. The result has fixedWeather, day, dusk (only when
// the mission or a developer sets one), dark (DARK or false), weather, little, wind, temp,
// moon and moonState (the phase, 1 new to 8).
#include "model/game_clock.hpp"
#include "model/weather.hpp"
#include "platform/json.hpp"

namespace vostrel {

// A developer build's battle-weather switches; null is off. Release builds leave all off.
struct DevWeatherSwitches {
  platform::Json day, dusk, dark, weather, little, wind, temp, moon;
};

struct WeatherSpecInputs {
  double nowMs = 0;  // the game clock
  CalendarTime utc;  // the same moment's UTC date
  const Weather& weather;
  const DevWeatherSwitches& dev;
};

// A new spec; `input` may be null (taken as empty).
platform::Json buildWeatherSpec(const platform::Json& input, const WeatherSpecInputs& in);

}  // namespace vostrel
