/*
 * Pure arithmetic from sensor readings to angles, colour names and arrow flags, with no state kept
 * between calls. An offset from bearingOffset feeds the entry window, heading colour and arrows; a
 * roll from rollAngle feeds borderTurn.
 */
#include "overlays/radar/radar_bearing.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::overlays {
namespace {

constexpr double kFullTurn = 360;
constexpr double kHalfTurn = 180;
constexpr double kLandscapeTurn = 90;
constexpr double kOrangeDegrees = 20;
constexpr double kYellowDarkDegrees = 45;
constexpr int kRedMetres = 50, kOrangeMetres = 100, kYellowDarkMetres = 200;
constexpr double kRollPerG = 90;

}  // namespace

double deviceBearing(double magnetic) {
  // fmod keeps the sign of its input: 300 gives 30, but -100 gives -10, which the next line lifts
  // to 350.
  const double turned = std::fmod(magnetic + kLandscapeTurn, kFullTurn);
  return turned < 0 ? turned + kFullTurn : turned;
}

double bearingOffset(double device, double target) {
  double offset = device - target;
  // One fold is enough while both bearings lie in [0, 360): 10 against 350 is -340, which becomes
  // 20.
  if (offset > kHalfTurn) offset -= kFullTurn;
  if (offset < -kHalfTurn) offset += kFullTurn;
  return offset;
}

bool withinEntryWindow(double offset) { return std::abs(offset) < kEntryWindowDegrees; }

std::string headingColour(double offset) {
  const double off = std::abs(offset);
  if (off < kEntryWindowDegrees) return "red";
  if (off < kOrangeDegrees) return "orange";
  if (off < kYellowDarkDegrees) return "yellowDark";
  return "yellow";
}

TurnArrows turnArrows(double offset) {
  return {.left = offset > kTurnArrowDegrees, .right = offset < -kTurnArrowDegrees};
}

std::string distanceColour(int metres) {
  if (metres < kRedMetres) return "red";
  if (metres < kOrangeMetres) return "orange";
  if (metres < kYellowDarkMetres) return "yellowDark";
  return "yellow";
}

int shownDistance(int metres, bool metric) {
  if (metric) return metres;
  return static_cast<int>(std::floor(metres * kFeetPerMetre));
}

int rollAngle(double xGravity, double yGravity) {
  // With y at 0.5 this gives 45, and the branch below gives 180 - 45 = 135.
  if (xGravity <= 0) return static_cast<int>(std::floor(kRollPerG * yGravity));
  return static_cast<int>(kHalfTurn + std::floor(-kRollPerG * yGravity));
}

double borderTurn(int roll) {
  return std::clamp(-static_cast<double>(roll), -kBorderTiltLimitDegrees, kBorderTiltLimitDegrees);
}

}  // namespace vostrel::overlays
