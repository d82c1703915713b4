#pragma once
// What the home map's labels read, worked out apart from the display: the clock and cash texts,
// the weather band's place line, temperatures, rain or snow, sun bar and wind, the day cells, the
// local time's offset from UTC, and where the tilt puts the background and the cross mark.
#include <cstdint>
#include <optional>
#include <string>

#include "model/game_clock.hpp"
#include "model/gps.hpp"
#include "platform/geometry.hpp"

namespace vostrel::scenes::home {

inline constexpr double kSecondsPerDay = 86400;
inline constexpr std::int64_t kMsPerDay = 86400000;

// "09:05   [00:05 UTC]": local hour and minute, three blanks, then the UTC ones.
std::string clockText(const CalendarTime& local, const CalendarTime& utc);
// ":" and the cash in the money format: ":$1,000".
std::string cashText(std::int64_t cash);

// "Region, City (035.68, 139.77)" when the position names a city (a missing coordinate prints
// 0); otherwise the placeholder "---, --- (000.00, 000.00)".
std::string locationLine(const GeoPosition& position);
std::string placeholderLocationLine();

// A temperature as the band shows it: Fahrenheit floors 1.8 x C + 32, Celsius floors.
int shownDegrees(double celsius, bool inCelsius);
// "%2d".
std::string degreesText(int degrees);

// The precipitation block: snow when snow is reported or it freezes, else rain.
struct Precipitation {
  bool snow = false;
  double amount = 0;      // the amount shown, before the cap
  std::string text;       // "%02d%%" of min(amount, 10) / 10, capped at 99
  double iconAlpha = 0;   // white at this alpha
  double labelAlpha = 0;  // white at this alpha
  bool operator==(const Precipitation&) const = default;
};
Precipitation precipitationOf(double rain, double snow, double celsiusNow);

// The sun bar: by day the sun between sunrise and sunset; by night the star between the shown
// day's sunset and the next sunrise a day later. Times are seconds after local midnight.
struct SunBar {
  bool night = false;
  double leftSeconds = 0;   // the left label's time
  double rightSeconds = 0;  // the right label's time
  double fraction = 0;      // of the bar, from its left tick
  bool operator==(const SunBar&) const = default;
};
SunBar sunBarOf(double nowSeconds, double sunrise, double sunset, double nextSunrise);
// "%02d:%02d" of seconds after midnight.
std::string hourMinuteText(double seconds);

// "%2.2f": km/h in Celsius mode, mph otherwise.
std::string windSpeedText(double mph, bool inCelsius);

// The device's offset of local time from UTC at `timeMs`, daylight saving included.
long localUtcOffsetSeconds(std::int64_t timeMs);

// The weekday's text key, "day1" (Sunday) to "day7", for a weekday counted from 1 = Sunday.
std::string weekdayKey(int weekday);
// The day cell's label: the weekday's text, a blank and the day of the month in two digits.
std::string dayCellText(const std::string& weekdayText, int dayOfMonth);

// Where the tilt draws the background group and the cross mark. Nothing when x or y is not a
// number.
struct TiltPlacement {
  double backgroundScale = 1.25;
  double backgroundX = 0, backgroundY = 0;
  double crossX = 0, crossY = 0;
  bool operator==(const TiltPlacement&) const = default;
};
std::optional<TiltPlacement> tiltPlacement(double gravityX, double gravityY,
                                           const platform::Bounds& screen);

}  // namespace vostrel::scenes::home
