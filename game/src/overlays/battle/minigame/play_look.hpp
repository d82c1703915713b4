#pragma once
// The small sums the mini-game's view draws by: the finger path's colour and widths, and the
// clock's two texts with their warning as the time runs out (the counter game's duel shows the
// same clock).
#include <cstddef>
#include <string>

#include "core/colors.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {

// The time left, in ms, at which the path is still pure yellow; it reddens toward 0.
inline constexpr double kPathYellowMs = 5000;
inline constexpr double kPathStartDot = 2.5;  // the radius of the dot at the path's first point
inline constexpr double kPathEndDotMargin = 6;
inline constexpr double kPathWidestLine = 15;  // pathLineWidth never draws wider
inline constexpr double kMsPerSecond = 1000;

// Red after a blade hit; else yellow blended toward red by 1 - time / kPathYellowMs. Above
// kPathYellowMs left the ratio is below 0 and the channels pass 1: the drawing clamps them.
platform::Color pathColor(double timeMs, bool bladeHit);

// The width of the segment that ends at point `point` of the path, counted from 1:
// 15 x point / 50, held to [5, 15].
double pathLineWidth(std::size_t point);

// The radius of the dot at the path's end, after a last segment of `lastWidth`.
inline double pathEndDot(double lastWidth) { return lastWidth / 2 + kPathEndDotMargin; }

// The clock: the whole seconds left, and "." with the milliseconds' remainder by 100 in two
// digits (not the hundredths of a second; the clock has always shown it so).
struct ClockText {
  std::string seconds;
  std::string fraction;
};
ClockText clockText(double timeMs);

// The clock's warning: 0 while more than 2000 ms are left, 1 (orange) from 2000 ms, 2 (red)
// from 1000 ms.
inline constexpr int kClockCalm = 0, kClockOrange = 1, kClockRed = 2;
// The clock's two texts show `timeMs`. Past a warning later than `stage` they take its colour
// and grow to 1.1 (orange) or 1.2 (red) over 300 ms, cubic-in, on `screen`'s tweens, and
// `stage` becomes it; a stage above red keeps them as they are.
void showClockTexts(nav::SceneScreen& screen, platform::Text& seconds, platform::Text& fraction,
                    double timeMs, int& stage);

}  // namespace vostrel::overlays
