#pragma once
// The pure weather rules: compass points, wind and temperature rules, unit conversions, the
// sun's times for a place and the moon's phase for a date. Rule values are C::ENVIRONMENT's.
#include <array>
#include <optional>
#include <string_view>

namespace vostrel {

struct CompassPoint {
  std::string_view name;
  double angle;  // degrees clockwise from north; the point covers 22.5 degrees upward from it
};

// The 16 points clockwise from north.
extern const std::array<CompassPoint, 16> kWindRose;

struct SpeedBound {
  std::string_view label;
  double fromMph;
};
// Intensity labels by their lowest speed, in mph.
extern const std::array<SpeedBound, 6> kWindSpeedLabels;

// Nothing for a negative bearing.
std::optional<std::string_view> getWindDirection(double bearing);
// Nothing for a negative speed.
std::optional<std::string_view> getWindIntensity(double mph);
std::optional<int> getWindRule(double mph);
int getTemperatureRule(double celsius);

double milesToKilometers(double miles);
// Whole degrees, rounded half up.
int kelvinToCelsius(double kelvin);
// Whole degrees, rounded down.
int celsiusToFahrenheit(double celsius);

// Fractions of the UTC day, not wrapped into 0..1 (a place far east rises before midnight).
struct SunTimes {
  double noon = 0.5;
  double sunrise = 0.25;
  double sunset = 0.75;
  bool operator==(const SunTimes&) const = default;
};
// Where the sun never sets the day runs from noon - 0.5 to noon + 0.5; where it never rises
// both ends sit at noon. Either way a caller never meets a NaN.
SunTimes getSunriseSunset(double timeMs, double lat, double lng);

struct MoonPhase {
  int phase = 1;  // 1 new .. 5 full .. 8
  int rule = 0;   // NEWMOON, FULLMOON or OTHERMOON
  bool operator==(const MoonPhase&) const = default;
};
MoonPhase getMoonPhase(int year, int month, int day);

}  // namespace vostrel
