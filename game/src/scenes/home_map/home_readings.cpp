#include "scenes/home_map/home_readings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <limits>
#include <numbers>

#include "model/weather_rules.hpp"
#include "util/util_format.hpp"

namespace vostrel::scenes::home {
namespace {

constexpr double kPrecipitationCap = 10;  // the amount that reads as a full scale
constexpr int kPercentCap = 99;
// Amounts arrive as binary fractions: 0.7 / 10 x 100 lands a hair under 7, which must read 7.
constexpr double kPercentSlack = 1e-9;
constexpr double kHeavyAmount = 4;  // above it the icon brightens with the amount
constexpr double kBaseAlpha = 0.5;
constexpr double kLightIconAlpha = 0.4;
constexpr double kDryAlpha = 0.2;

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;
constexpr int kDaysPerWeek = 7;

constexpr double kBackgroundShiftX = 20, kBackgroundShiftY = 10;
constexpr double kCrossInsetFromRight = 100;
constexpr double kCrossSwingX = 10, kCrossSwingY = 5;

// printf into a string, however long the text.
__attribute__((format(printf, 1, 2))) std::string printed(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list measuring;
  va_copy(measuring, args);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}

std::string coordinateText(const std::optional<double>& degrees) {
  const double shown = degrees && std::isfinite(*degrees) ? *degrees : 0.0;
  return printed("%06.2f", shown);
}

// A tilt component clamped to one g and eased so the ends move least.
double shaped(double gravity) {
  return std::sin(std::clamp(gravity, -1.0, 1.0) * std::numbers::pi / 2);
}

int floorToInt(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::floor(value), kLow, kHigh));
}

}  // namespace

std::string clockText(const CalendarTime& local, const CalendarTime& utc) {
  return printed("%02d:%02d   [%02d:%02d UTC]", local.hour, local.minute, utc.hour,
                       utc.minute);
}

std::string cashText(std::int64_t cash) {
  return ":" + util::formatCash(static_cast<double>(cash));
}

std::string locationLine(const GeoPosition& position) {
  if (position.city.empty()) return placeholderLocationLine();
  return position.region + ", " + position.city + " (" + coordinateText(position.lat) + ", " +
         coordinateText(position.lng) + ")";
}

std::string placeholderLocationLine() {
  return "---, --- (" + coordinateText(std::nullopt) + ", " + coordinateText(std::nullopt) + ")";
}

int shownDegrees(double celsius, bool inCelsius) {
  if (std::isnan(celsius)) return 0;
  // Far beyond any weather, but keeps the conversion's cast defined.
  constexpr double kLimit = 1e6;
  const double bounded = std::clamp(celsius, -kLimit, kLimit);
  return inCelsius ? floorToInt(bounded) : celsiusToFahrenheit(bounded);
}

std::string degreesText(int degrees) { return printed("%2d", degrees); }

Precipitation precipitationOf(double rain, double snow, double celsiusNow) {
  Precipitation shown;
  shown.snow = snow > 0 || celsiusNow < 0;
  const double reported = shown.snow ? snow : rain;
  shown.amount = std::isfinite(reported) && reported > 0 ? reported : 0;
  const double capped = std::min(shown.amount, kPrecipitationCap);
  const int percent =
      std::min(kPercentCap, floorToInt(capped / kPrecipitationCap * 100 + kPercentSlack));
  shown.text = printed("%02d%%", percent);
  if (shown.amount > 0) {
    const double rate = capped / kPrecipitationCap;
    const double icon = shown.amount > kHeavyAmount ? kBaseAlpha + rate : kLightIconAlpha;
    shown.iconAlpha = std::min(1.0, icon);
    shown.labelAlpha = std::min(1.0, kBaseAlpha + rate);
  } else {
    shown.iconAlpha = kDryAlpha;
    shown.labelAlpha = kDryAlpha;
  }
  return shown;
}

SunBar sunBarOf(double nowSeconds, double sunrise, double sunset, double nextSunrise) {
  SunBar bar;
  double start = sunrise, end = sunset, now = nowSeconds;
  if (nowSeconds >= sunrise && nowSeconds <= sunset) {
    bar.leftSeconds = sunrise;
    bar.rightSeconds = sunset;
  } else {
    bar.night = true;
    bar.leftSeconds = sunset;
    bar.rightSeconds = nextSunrise;
    start = sunset;
    end = nextSunrise + kSecondsPerDay;
    // The small hours belong to the night that began at the evening before.
    if (now < sunset) now += kSecondsPerDay;
  }
  const double span = end - start;
  const double fraction = (now - start) / span;
  // A polar day or a broken report can leave no span, or put now past its end: the mark stays
  // on the bar.
  bar.fraction = span > 0 && std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
  return bar;
}

std::string hourMinuteText(double seconds) {
  if (!std::isfinite(seconds)) return "--:--";
  // Sun times moved to local time may fall before midnight or after the next one; the label
  // shows the time of day they stand for.
  double inDay = std::fmod(seconds, kSecondsPerDay);
  if (inDay < 0) inDay += kSecondsPerDay;
  const int hours = floorToInt(inDay / kSecondsPerHour);
  const int minutes = floorToInt(inDay / kSecondsPerMinute) % 60;
  return printed("%02d:%02d", hours, minutes);
}

std::string windSpeedText(double mph, bool inCelsius) {
  return printed("%2.2f", inCelsius ? milesToKilometers(mph) : mph);
}

long localUtcOffsetSeconds(std::int64_t timeMs) {
  // Floor, so a time just before the epoch stays in its own second.
  const std::int64_t seconds = timeMs >= 0 ? timeMs / 1000 : -((-timeMs + 999) / 1000);
  const std::time_t at = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&at, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

std::string weekdayKey(int weekday) {
  const int fromSunday = ((weekday - 1) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
  return "day" + std::to_string(fromSunday + 1);
}

std::string dayCellText(const std::string& weekdayText, int dayOfMonth) {
  return weekdayText + " " + printed("%02d", dayOfMonth);
}

// In the coordinates `screen` is given in: the background's top-left corner swings about 20 and
// 10 points beyond the screen's top-left, so at 1.25 times the size it still covers it; the
// cross mark's centre stays 100 points in from the right edge, at mid-height.
std::optional<TiltPlacement> tiltPlacement(double gravityX, double gravityY,
                                           const platform::Bounds& screen) {
  if (std::isnan(gravityX) || std::isnan(gravityY)) return std::nullopt;
  const double upDown = shaped(gravityX);
  const double leftRight = shaped(gravityY);
  TiltPlacement placed;
  placed.backgroundX = screen.xMin - kBackgroundShiftX + kBackgroundShiftX * leftRight;
  placed.backgroundY = screen.yMin - kBackgroundShiftY + kBackgroundShiftY * upDown;
  placed.crossX = screen.xMin + screen.width() - kCrossInsetFromRight + kCrossSwingX * leftRight;
  placed.crossY = screen.yMin + screen.height() / 2 + kCrossSwingY * upDown;
  return placed;
}

}  // namespace vostrel::scenes::home
