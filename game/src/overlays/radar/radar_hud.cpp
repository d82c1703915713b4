/*
 * Turns bearings, distances, coordinates and an encounter's record into the strings of the camera
 * view. The functions share no state, and the lines built from numbers go through a fixed buffer
 * with a bounded print, so an overlong text is cut short instead of overflowing. The class line
 * and the class word are a pair: one leaves a gap that the other is indented to fill, so their
 * widths must change together.
 */
#include "overlays/radar/radar_hud.hpp"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "model/gps.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kTraderColour = "white";
constexpr const char* kMetres = "m";
constexpr const char* kFeet = "ft";
constexpr const char* kWordIndent = "      ";  // as wide as "CLASS-"
constexpr std::size_t kLineBytes = 160;

// Rounds towards minus infinity, where a plain cast would round towards zero: -4.5 gives -5, not
// -4.
int floored(double value) { return static_cast<int>(std::floor(value)); }

// Characters, not bytes: a translated class word may be written outside ASCII.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (const unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped; the two bytes C3 A9 of "é"
    // count once.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string directionName(double bearing) {
  return GPS::getDirectionName(bearing).value_or("");
}

}  // namespace

RadarClass radarClass(const Json& encounter) {
  if (encounterKind(encounter) == EncounterKind::Trader) {
    return {.alert = L(kTradersDetected), .word = L(kTraderClassWord), .colour = kTraderColour};
  }
  const Json& value = util::member(encounter, "danger");
  // A missing or non-numeric danger counts as 0, and a fraction is dropped: 2.7 gives 2.
  const int danger = value.is_number() ? static_cast<int>(value.get<double>()) : 0;
  return {.alert = L(kOutbreakDetected),
          .word = L(C::ALERT_LEVEL::TEXT(danger)),
          .colour = std::string(C::ALERT_LEVEL::COLOR(danger))};
}

std::string headingLines(double target, double device, double offset) {
  char text[kLineBytes];
  std::snprintf(text, sizeof text, "%3d°%s\n%3d°%s[%+3d°]", floored(target),
                directionName(target).c_str(), floored(device), directionName(device).c_str(),
                floored(offset));
  return text;
}

std::string classLine(const std::string& word, int distance, bool metric,
                      const std::string& direction) {
  // "TRADER" gives six spaces. The distance must already be in the unit shown, because `metric`
  // only picks the label and converts nothing.
  const std::string gap(characterCount(word), ' ');
  char text[kLineBytes];
  std::snprintf(text, sizeof text, "CLASS-%s %d %s %s", gap.c_str(), distance,
                metric ? kMetres : kFeet, direction.c_str());
  return text;
}

std::string classWordLine(const std::string& word) {
  std::string capitals = word;
  // The cast matters: std::toupper is undefined for a negative char, which bytes above 127 can be.
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kWordIndent + capitals;
}

std::string coordinatesLine(platform::device::GeoPoint fix, platform::device::GeoPoint target) {
  char text[kLineBytes];
  std::snprintf(text, sizeof text, "[%03.4f:%03.4f, %03.4f:%03.4f]", fix.lat, target.lat, fix.lng,
                target.lng);
  return text;
}

std::string distanceLine(int metres, double accuracy) {
  char text[kLineBytes];
  // An accuracy of 25 halves to 12.5 and shows as 12.
  std::snprintf(text, sizeof text, "distance: %3d ±%3d", metres, floored(accuracy / 2));
  return text;
}

std::string gravityLine(double x, double y, double z) {
  char text[kLineBytes];
  std::snprintf(text, sizeof text, "[%+.4f, %+.4f, %+.4f]", x, y, z);
  return text;
}

}  // namespace vostrel::overlays
