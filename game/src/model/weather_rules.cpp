/*
 * Turns readings, a place and a date into rule codes and figures, with no state kept between
 * calls. Wind and compass lookups share one search over tables of lower bounds, which must stay in
 * ascending order. The sun's times go from date to solar position to noon, with sunrise and sunset
 * set evenly around it. The moon's phase needs only day arithmetic.
 */
#include "model/weather_rules.hpp"

#include <cmath>
#include <numbers>

#include "core/defines.hpp"

namespace vostrel {
namespace {

namespace ENV = C::ENVIRONMENT;

struct RuleBound {
  int rule;
  double fromMph;
};
constexpr std::array<RuleBound, 4> kWindRules{
    {{ENV::CALM, 0}, {ENV::WINDY, 7}, {ENV::STRONG, 28}, {ENV::STORM, 55}}};

constexpr double kMilesToKm = 1.609344;
constexpr double kKelvinOffset = 273.15;
constexpr double kDayMs = 86400000;
constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kJ2000 = 2451545;
constexpr double kJulianCentury = 36525;
constexpr double kHorizonZenith = 90.833;  // refraction and the sun's radius
constexpr double kMinutesPerDay = 1440;
constexpr double kSynodicMonth = 29.53;
constexpr double kMoonEpoch = 694039.09;

constexpr double kRad = std::numbers::pi / 180;
double sinD(double deg) { return std::sin(deg * kRad); }
double cosD(double deg) { return std::cos(deg * kRad); }
double tanD(double deg) { return std::tan(deg * kRad); }

// The last entry whose bound is at most `value`; nothing below the first bound.
template <typename Table, typename Bound>
auto lastAtMost(const Table& table, double value, Bound bound)
    -> std::optional<typename Table::value_type> {
  std::optional<typename Table::value_type> found;
  for (const auto& entry : table) {
    // There is no early exit, so a later match replaces an earlier one: with bounds 0, 7, 28 and
    // 55, a value of 30 ends on 28. A NaN passes no test and gives nothing.
    if (bound(entry) <= value) found = entry;
  }
  return found;
}

}  // namespace

const std::array<CompassPoint, 16> kWindRose{{
    {"N", 0},
    {"NNE", 22.5},
    {"NE", 45},
    {"ENE", 67.5},
    {"E", 90},
    {"ESE", 112.5},
    {"SE", 135},
    {"SSE", 157.5},
    {"S", 180},
    {"SSW", 202.5},
    {"SW", 225},
    {"WSW", 247.5},
    {"W", 270},
    {"WNW", 292.5},
    {"NW", 315},
    {"NNW", 337.5},
}};

const std::array<SpeedBound, 6> kWindSpeedLabels{
    {{"calm", 0}, {"windy", 7}, {"gale", 28}, {"severe", 47}, {"storm", 55}, {"hurricane", 74}}};

std::optional<std::string_view> getWindDirection(double bearing) {
  // A bearing falls to the point below it, not the nearest: 22.4 is still N. Bearings are not
  // wrapped, so 370 gives NNW.
  const auto point = lastAtMost(kWindRose, bearing, [](const CompassPoint& p) { return p.angle; });
  if (!point) return std::nullopt;
  return point->name;
}

std::optional<std::string_view> getWindIntensity(double mph) {
  const auto bound =
      lastAtMost(kWindSpeedLabels, mph, [](const SpeedBound& b) { return b.fromMph; });
  if (!bound) return std::nullopt;
  return bound->label;
}

std::optional<int> getWindRule(double mph) {
  const auto bound = lastAtMost(kWindRules, mph, [](const RuleBound& b) { return b.fromMph; });
  if (!bound) return std::nullopt;
  return bound->rule;
}

int getTemperatureRule(double celsius) {
  // The outer bound of each pair is tested first, or 30 would come out as WARM and 0 as COLD.
  if (celsius >= 30) return ENV::HOT;
  if (celsius >= 25) return ENV::WARM;
  if (celsius <= 0) return ENV::FREEZING;
  if (celsius <= 10) return ENV::COLD;
  return ENV::ROOMTEMP;
}

double milesToKilometers(double miles) { return miles * kMilesToKm; }

int kelvinToCelsius(double kelvin) {
  // The floor matters below zero: 272 K gives -0.65 once the half is added, hence -1, where the
  // cast alone would cut it to 0.
  return static_cast<int>(std::floor(kelvin - kKelvinOffset + 0.5));
}

int celsiusToFahrenheit(double celsius) { return static_cast<int>(std::floor(celsius * 1.8 + 32)); }

SunTimes getSunriseSunset(double timeMs, double lat, double lng) {
  const double jd = timeMs / kDayMs + kUnixEpochJulianDay;
  // Julian centuries since J2000, negative for earlier dates; the polynomials below are written in
  // this unit.
  const double t = (jd - kJ2000) / kJulianCentury;
  const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
  const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  const double centre = sinD(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                        sinD(2 * m) * (0.019993 - 0.000101 * t) + sinD(3 * m) * 0.000289;
  const double omega = 125.04 - 1934.136 * t;
  const double lambda = l0 + centre - 0.00569 - 0.00478 * sinD(omega);
  const double obliquity0 =
      23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  const double obliquity = obliquity0 + 0.00256 * cosD(omega);
  const double declination = std::asin(sinD(obliquity) * sinD(lambda)) / kRad;
  const double y = tanD(obliquity / 2) * tanD(obliquity / 2);
  const double d = y * sinD(2 * l0) - 2 * e * sinD(m) + 4 * e * y * sinD(m) * cosD(2 * l0) -
                   0.5 * y * y * sinD(4 * l0) - 1.25 * e * e * sinD(2 * m);
  const double equationOfTime = 4 * (d / kRad);

  SunTimes times;
  // Minutes after UTC midnight, with east longitude positive: at 90 east, 720 - 360 leaves 360, a
  // noon near 0.25.
  times.noon = (720 - 4 * lng - equationOfTime) / kMinutesPerDay;
  const double cosHour =
      cosD(kHorizonZenith) / (cosD(lat) * cosD(declination)) - tanD(lat) * tanD(declination);
  if (cosHour < -1) {  // the sun never sets
    times.sunrise = times.noon - 0.5;
    times.sunset = times.noon + 0.5;
  } else if (cosHour > 1 || std::isnan(cosHour)) {  // it never rises
    times.sunrise = times.noon;
    times.sunset = times.noon;
  } else {
    // The branches above keep acos within its domain. At 4 minutes a degree, an hour angle of 90
    // puts sunrise and sunset a quarter day from noon.
    const double hourAngle = std::acos(cosHour) / kRad;
    times.sunrise = times.noon - 4 * hourAngle / kMinutesPerDay;
    times.sunset = times.noon + 4 * hourAngle / kMinutesPerDay;
  }
  return times;
}

MoonPhase getMoonPhase(int year, int month, int day) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (month < 3) {
    year -= 1;
    month += 12;
  }
  const double c = std::floor(365.25 * year);
  const double e = std::floor(30.6 * month);
  const double j = (c + e + day - kMoonEpoch) / kSynodicMonth;
  const double fraction = j - std::floor(j);
  // Rounding to the nearest eighth can reach 8, which the remainder below folds back into phase 1.
  // For 11 January 2024 the fraction is about 0.98, so b is 8 and the phase 1.
  const int b = static_cast<int>(std::floor(8 * fraction + 0.5));
  MoonPhase moon;
  moon.phase = b % 8 + 1;
  moon.rule = moon.phase == 1 ? ENV::NEWMOON : moon.phase == 5 ? ENV::FULLMOON : ENV::OTHERMOON;
  return moon;
}

}  // namespace vostrel
