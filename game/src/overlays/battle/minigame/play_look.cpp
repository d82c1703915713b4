#include "overlays/battle/minigame/play_look.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace vostrel::overlays {
namespace {

constexpr double kWidestLine = kPathWidestLine, kThinnestLine = 5;
constexpr double kFullWidthPoint = 50;  // the point from which segments are drawn widest
constexpr double kFractionModulus = 100;

}  // namespace

platform::Color pathColor(double timeMs, bool bladeHit) {
  if (bladeHit) return hexColor(colors::red);
  return blendColors(colors::yellow, colors::red, 1 - timeMs / kPathYellowMs);
}

double pathLineWidth(std::size_t point) {
  const double width = kWidestLine * static_cast<double>(point) / kFullWidthPoint;
  return std::clamp(width, kThinnestLine, kWidestLine);
}

ClockText clockText(double timeMs) {
  const double time = std::max(timeMs, 0.0);
  const auto seconds = static_cast<long>(std::floor(time / kMsPerSecond));
  const auto rest = static_cast<int>(std::floor(std::fmod(time, kFractionModulus)));
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%02d", rest);
  return {std::to_string(seconds), fraction};
}

}  // namespace vostrel::overlays
