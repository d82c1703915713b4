/*
 * Turns the time left and a point's place in the path into colours, widths and clock texts. The
 * only state kept between calls is the caller's `stage`, which showClockTexts() compares and
 * raises so that a warning's tween starts once and not at every call.
 */
#include "overlays/battle/minigame/play_look.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/easing.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kWidestLine = kPathWidestLine, kThinnestLine = 5;
constexpr double kFullWidthPoint = 50;  // the point from which segments are drawn widest
constexpr double kFractionModulus = 100;
constexpr double kOrangeAtMs = 2000, kRedAtMs = 1000;
constexpr double kOrangeScale = 1.1, kRedScale = 1.2;
constexpr double kClockGrowMs = 300;

}  // namespace

platform::Color pathColor(double timeMs, bool bladeHit) {
  if (bladeHit) return hexColor(colors::red);
  // With 2500 ms left the ratio is 0.5, and at 0 ms it is 1.
  return blendColors(colors::yellow, colors::red, 1 - timeMs / kPathYellowMs);
}

double pathLineWidth(std::size_t point) {
  // Point 25 gives 7.5; points up to 16 (4.8) are held at 5, and from point 50 on it stays 15.
  const double width = kWidestLine * static_cast<double>(point) / kFullWidthPoint;
  return std::clamp(width, kThinnestLine, kWidestLine);
}

ClockText clockText(double timeMs) {
  const double time = std::max(timeMs, 0.0);
  const auto seconds = static_cast<long>(std::floor(time / kMsPerSecond));
  // 12345 ms shows as "12" and ".45"; a time below 0 was raised to 0 above and shows "0" and
  // ".00".
  const auto rest = static_cast<int>(std::floor(std::fmod(time, kFractionModulus)));
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%02d", rest);
  return {std::to_string(seconds), fraction};
}

void showClockTexts(nav::SceneScreen& screen, platform::Text& seconds, platform::Text& fraction,
                    double timeMs, int& stage) {
  const ClockText shown = clockText(timeMs);
  seconds.setText(shown.seconds);
  fraction.setText(shown.fraction);
  const int now = timeMs <= kRedAtMs ? kClockRed : timeMs <= kOrangeAtMs ? kClockOrange : kClockCalm;
  // Stages only rise: a drop straight from calm to 900 ms goes to red without orange, and a time
  // that grows again leaves colour and scale alone.
  if (now <= stage) return;
  stage = now;
  const platform::Color colour = hexColor(now == kClockRed ? colors::red : colors::orange);
  const double scale = now == kClockRed ? kRedScale : kOrangeScale;
  for (platform::Text* text : {&seconds, &fraction}) {
    text->setFillColor(colour);
    screen.tweenTo(*text, {{platform::Property::XScale, scale}, {platform::Property::YScale, scale}},
                   {.time = kClockGrowMs, .easing = platform::easing::inCubic});
  }
}

}  // namespace vostrel::overlays
