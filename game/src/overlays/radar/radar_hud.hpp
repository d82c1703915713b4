#pragma once
// The radar camera view's texts: what the banner announces for an encounter, and the heading,
// class, coordinates, distance and gravity lines in the formats the HUD has always shown.
#include <string>

#include "platform/device/geo.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kTradersDetected = "TRADERS DETECTED";
inline constexpr const char* kOutbreakDetected = "OUTBREAK DETECTED";
inline constexpr const char* kTraderClassWord = "TRADER";
inline constexpr const char* kClassBannerLine = "CLASS -";
inline constexpr const char* kNoReading = "-";

struct RadarClass {
  std::string alert;   // the banner's first line
  std::string word;    // the class word
  std::string colour;  // a name of the colour table
};
// A trader is announced as traders, anything else (rivals too) as an outbreak of its danger.
RadarClass radarClass(const platform::Json& encounter);

// Both bearings in whole degrees with their compass names, then the offset, floored and signed.
std::string headingLines(double target, double device, double offset);
// "CLASS-", a gap as wide as the class word, the distance, its unit and the compass name of the
// target's bearing.
std::string classLine(const std::string& word, int distance, bool metric,
                      const std::string& direction);
// The class word in capitals, drawn over the class line's gap.
std::string classWordLine(const std::string& word);
std::string coordinatesLine(platform::device::GeoPoint fix, platform::device::GeoPoint target);
// Always metres, with half the fix's accuracy.
std::string distanceLine(int metres, double accuracy);
std::string gravityLine(double x, double y, double z);

}  // namespace vostrel::overlays
