#pragma once
// The radar camera view's numbers: which way the device faces, how far it is turned from the
// briefed encounter, how near that is, and how the device is tilted; and the colours and arrows
// the view shows for them. Angles are degrees, distances whole metres.
#include <string>

namespace vostrel::overlays {

inline constexpr double kEntryWindowDegrees = 10;     // an offset below this lets the target in
inline constexpr double kTurnArrowDegrees = 20;       // beyond this an arrow says which way to turn
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kBorderTiltLimitDegrees = 18;

// The compass's magnetic heading turned for a device held in landscape, in [0, 360).
double deviceBearing(double magnetic);
// The device's bearing less the target's, folded into [-180, 180].
double bearingOffset(double device, double target);
// Whether a tap on the target goes in at this offset.
bool withinEntryWindow(double offset);

// The heading lines' colour name: red within 10 degrees, orange within 20, yellowDark within 45.
std::string headingColour(double offset);

struct TurnArrows {
  bool left = false, right = false;
  bool operator==(const TurnArrows&) const = default;
};
// Turned to the right of the target the left arrow shows, turned to its left the right one.
TurnArrows turnArrows(double offset);

// The distance line's colour name: red below 50 m, orange below 100, yellowDark below 200.
std::string distanceColour(int metres);
// Metres, or whole feet when the player does not use metric units.
int shownDistance(int metres, bool metric);

// The HUD's roll from the gravity along the device's x and y axes: the device held with its
// right side up reads the other way round.
int rollAngle(double xGravity, double yGravity);
// The inner border turns against the roll, but never by more than 18 degrees.
double borderTurn(int roll);

}  // namespace vostrel::overlays
